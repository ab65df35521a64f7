#pragma once
// The first network's interstitial: a full-screen page shown once per load.
//
// Once shown, the page stays until the player closes it, even when this object is dropped at once (the
// game asks for the next one right after a show); its opening and closed events still reach the
// subscribers that are alive.
#include <cstdint>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_request.h"
#include "engine/ref.h"

namespace eng::ads {

struct LoadOutcome;

class Interstitial : public Identity {
 public:
  explicit Interstitial(std::string unitId);

  void load(const AdRequest& request);  // loaded or failed-to-load follows from the frame loop
  bool isLoaded() const { return loaded_; }
  // Shows the loaded ad; opening follows from the frame loop, closed when the player closes it. Not loaded,
  // or another full-screen ad up: nothing but a log line.
  void show();
  void destroy();  // drops a loaded ad; later calls are ignored (a page on screen stays)

  Event<> onAdLoaded;
  Event<const std::string&> onAdFailedToLoad;  // the network's message
  Event<> onAdOpening;
  Event<> onAdClosed;

 private:
  void finishLoad(uint64_t serial, const LoadOutcome& outcome, bool testAd);

  std::string unitId_;
  uint64_t serial_ = 0;
  bool loaded_ = false;
  bool testAd_ = false;
  bool destroyed_ = false;
};

}  // namespace eng::ads
