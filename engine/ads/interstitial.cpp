/*
 * Loads a full-screen ad and opens its page at most once per load. The object holds only the state
 * of the load: show() clears loaded_, opens an overlay that lives under the ad layer, and gives
 * the page and the layer emitters instead of pointers to itself. That is why the page can outlive
 * this object and still report.
 */
#include "engine/ads/interstitial.h"

#include "engine/ads/ad_behaviour.h"
#include "engine/ads/ad_creative.h"
#include "engine/ads/ad_layer.h"
#include "engine/ads/interstitial_overlay.h"
#include "engine/format.h"
#include "engine/log.h"

namespace eng::ads {

Interstitial::Interstitial(std::string unitId) : unitId_(std::move(unitId)) {}

void Interstitial::load(const AdRequest& request) {
  if (destroyed_) {
    Log::warning("Ads: load on a destroyed interstitial is ignored");
    return;
  }
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  uint64_t serial = ++serial_;
  LoadOutcome outcome = decideLoad(AdKind::Interstitial, unitId_);
  Log::info(eng::format("Ads: interstitial {} requested", shortId(unitId_)));
  layer->later(loadDelaySeconds(), [self = Ref<Interstitial>(this), serial, outcome, test = request.isTestRequest()] {
    if (Interstitial* ad = self.get()) ad->finishLoad(serial, outcome, test);
  });
}

void Interstitial::finishLoad(uint64_t serial, const LoadOutcome& outcome, bool testAd) {
  if (serial != serial_ || destroyed_) return;  // a later load or a destroy came first
  // A failed answer also drops an ad from an earlier load, which could still be shown while this
  // one was on its way.
  loaded_ = outcome.filled;
  testAd_ = testAd;
  if (!outcome.filled) {
    Log::info(eng::format("Ads: interstitial {} failed to load: {}", shortId(unitId_), outcome.error));
    onAdFailedToLoad.raise(outcome.error);
    return;
  }
  Log::info(eng::format("Ads: interstitial {} loaded", shortId(unitId_)));
  onAdLoaded.raise();
}

void Interstitial::show() {
  if (!loaded_ || destroyed_) {
    Log::warning("Ads: interstitial shown before it loaded; nothing shown");
    return;
  }
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  // Checked before loaded_ is cleared, so a refused show does not use up the ad.
  if (layer->fullScreenShown()) {
    Log::warning("Ads: another full-screen ad is up; the interstitial waits for a later show");
    return;
  }
  loaded_ = false;  // one show per load
  InterstitialOverlay& page = InterstitialOverlay::open(*layer, nextCreative(int(AdKind::Interstitial)), testAd_);
  page.onClosed = [closed = onAdClosed.emitter()] { closed(); };
  // Opening is queued, so subscribers hear of it from the frame loop and not from inside show().
  layer->later(0, [opening = onAdOpening.emitter()] { opening(); });
  Log::info(eng::format("Ads: interstitial {} shown", shortId(unitId_)));
}

void Interstitial::destroy() {
  // This flag is also what makes finishLoad() ignore an answer still on its way.
  destroyed_ = true;
  loaded_ = false;
}

}  // namespace eng::ads
