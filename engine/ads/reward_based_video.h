#pragma once
// The first network's rewarded video: one shared object for the whole run.
//
// Watched to the end, it raises rewarded (once per show); closed early, it raises only closed.
#include <cstdint>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_request.h"
#include "engine/ref.h"

namespace eng::ads {

struct LoadOutcome;
class AdLayer;

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

class RewardBasedVideo : public Identity {
 public:
  static RewardBasedVideo& Instance();

  // Loaded or failed-to-load follows from the frame loop. A load while one is on its way starts over;
  // a load while a video is loaded keeps it (and reports it loaded again).
  void load(const AdRequest& request, const std::string& unitId);
  // Loaded in the running world (a video does not carry over into another world).
  bool isLoaded() const;
  // Shows the loaded video; opening follows from the frame loop. Not loaded, or another full-screen ad
  // up: nothing but a log line.
  void show();

  Event<> onAdLoaded;
  Event<const std::string&> onAdFailedToLoad;  // the network's message
  Event<> onAdOpening;
  Event<const Reward&> onAdRewarded;
  Event<> onAdClosed;

 private:
  RewardBasedVideo() = default;
  void finishLoad(uint64_t serial, const LoadOutcome& outcome, bool testAd, const std::string& unitId);
  void videoEnded(uint64_t show);
  void videoClosed(uint64_t show);

  uint64_t serial_ = 0;  // the load whose answer counts
  uint64_t shows_ = 0;   // the show whose video is up
  bool loaded_ = false;
  bool testAd_ = false;
  Ref<AdLayer> loadedIn_;
};

}  // namespace eng::ads
