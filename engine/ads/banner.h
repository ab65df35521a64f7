#pragma once
// The first network's banner: a strip (or a card) at the top or the bottom of the screen.
//
// A loaded banner shows itself unless hide() was called; show() and hide() may come before it loads.
// Destroying the object (or destroy()) takes the banner off the screen; its events then never come.
#include <cstdint>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_size.h"
#include "engine/ref.h"

namespace eng {
class SceneObject;
}

namespace eng::ads {

struct LoadOutcome;

class Banner : public Identity {
 public:
  Banner(std::string unitId, AdSize size, AdPosition position);
  ~Banner() override;

  // Asks for an ad; loaded or failed-to-load follows from the frame loop. A later load replaces the
  // ad shown when it loads.
  void load(const AdRequest& request);
  void show();
  void hide();
  void destroy();  // for good: later calls are ignored

  bool isLoaded() const { return loaded_; }
  bool isShown() const;  // on screen now
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  // The banner's view while it is on screen (or loaded and hidden); null otherwise.
  SceneObject* view() const { return view_.get(); }

  Event<> onAdLoaded;
  Event<const std::string&> onAdFailedToLoad;  // the network's message

 private:
  void finishLoad(uint64_t serial, const LoadOutcome& outcome, bool testAd);
  void removeView();
  void refreshVisibility();

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  uint64_t serial_ = 0;  // the load whose answer counts
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  Ref<SceneObject> view_;
};

}  // namespace eng::ads
