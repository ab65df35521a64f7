/*
 * Keeps the one rewarded video of the run, from load to reward. Two counters guard the delayed
 * callbacks: serial_ picks the load whose answer counts, and shows_ the show whose overlay may
 * still report. A loaded video is tied to the ad layer it was loaded in, so isLoaded() turns false
 * when that layer's world is no longer the running one.
 */
#include "engine/ads/reward_based_video.h"

#include "engine/ads/ad_behaviour.h"
#include "engine/ads/ad_creative.h"
#include "engine/ads/ad_layer.h"
#include "engine/ads/video_overlay.h"
#include "engine/format.h"
#include "engine/log.h"

namespace eng::ads {

RewardBasedVideo& RewardBasedVideo::Instance() {
  static RewardBasedVideo video;
  return video;
}

bool RewardBasedVideo::isLoaded() const { return loaded_ && loadedIn_ && loadedIn_->inRunningWorld(); }

void RewardBasedVideo::load(const AdRequest& request, const std::string& unitId) {
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  Log::info(eng::format("Ads: rewarded video {} requested", shortId(unitId)));
  if (isLoaded()) {
    // A caller waiting for the event still gets it, and from the frame loop as with a real load.
    // The loaded video and serial_ stay untouched.
    layer->later(0, [loaded = onAdLoaded.emitter()] { loaded(); });
    return;
  }
  // loaded_ can still be true here from another world; clearing it keeps that old video from
  // counting.
  loaded_ = false;
  uint64_t serial = ++serial_;
  LoadOutcome outcome = decideLoad(AdKind::Video, unitId);
  // No Ref is needed, as the shared object is static and is looked up again through Instance().
  layer->later(loadDelaySeconds(), [serial, outcome, test = request.isTestRequest(), unitId] {
    Instance().finishLoad(serial, outcome, test, unitId);
  });
}

void RewardBasedVideo::finishLoad(uint64_t serial, const LoadOutcome& outcome, bool testAd,
                                  const std::string& unitId) {
  if (serial != serial_) return;  // a later load came first
  loaded_ = outcome.filled;
  testAd_ = testAd;
  // Stored for a failed load as well, but isLoaded() also asks for loaded_, so that does no harm.
  loadedIn_ = AdLayer::ensure();
  if (!outcome.filled) {
    Log::info(eng::format("Ads: rewarded video {} failed to load: {}", shortId(unitId), outcome.error));
    onAdFailedToLoad.raise(outcome.error);
    return;
  }
  Log::info(eng::format("Ads: rewarded video {} loaded", shortId(unitId)));
  onAdLoaded.raise();
}

void RewardBasedVideo::show() {
  if (!isLoaded()) {
    Log::warning("Ads: rewarded video shown before it loaded; nothing shown");
    return;
  }
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  if (layer->fullScreenShown()) {
    Log::warning("Ads: another full-screen ad is up; the rewarded video waits for a later show");
    return;
  }
  loaded_ = false;  // one show per load
  uint64_t show = ++shows_;
  VideoOverlay& video = VideoOverlay::open(*layer, nextCreative(int(AdKind::Video)), videoSeconds(),
                                           testAd_ ? "Rewarded video · Test ad" : "Rewarded video");
  // The overlay reports with its show's number: once show 2 has started, anything from show 1 is
  // dropped.
  video.onCompleted = [show] { Instance().videoEnded(show); };
  video.onClosed = [show](bool) { Instance().videoClosed(show); };
  layer->later(0, [opening = onAdOpening.emitter()] { opening(); });
  Log::info("Ads: rewarded video shown");
}

void RewardBasedVideo::videoEnded(uint64_t show) {
  if (show != shows_) return;
  Log::info("Ads: rewarded video watched to the end");
  // Raised while the overlay is still open, so the reward comes before the closed event.
  onAdRewarded.raise(Reward{});
}

void RewardBasedVideo::videoClosed(uint64_t show) {
  if (show != shows_) return;
  onAdClosed.raise();
}

}  // namespace eng::ads
