#pragma once
// The full-screen interstitial: an invented app's page with a close button. While it is up it takes every
// press, so nothing below it can be touched.
#include <functional>

#include "engine/ads/ad_creative.h"
#include "engine/component.h"

namespace eng::ads {

class AdLayer;

class InterstitialOverlay : public Component {
 public:
  static InterstitialOverlay& open(AdLayer& layer, const Creative& creative, bool testAd);

  std::function<void()> onClosed;  // capture handles or emitters, not pointers
  void close();                    // as the close button: runs onClosed once and takes the page away

 private:
  void build(const Creative& creative, bool testAd);
  bool closed_ = false;
};

}  // namespace eng::ads
