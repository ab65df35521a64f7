/*
 * Takes one banner from request to screen. load() settles the outcome at once but hands it to the
 * ad layer to deliver after a delay; finishLoad() then swaps the old view for the new one and
 * raises the event. Visibility is worked out in one place from loaded_ and hidden_, so show() and
 * hide() work before or after the answer.
 */
#include "engine/ads/banner.h"

#include "engine/ads/ad_behaviour.h"
#include "engine/ads/ad_creative.h"
#include "engine/ads/ad_layer.h"
#include "engine/ads/banner_view.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng::ads {

Banner::Banner(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

Banner::~Banner() { removeView(); }

void Banner::load(const AdRequest& request) {
  if (destroyed_) {
    Log::warning("Ads: load on a destroyed banner is ignored");
    return;
  }
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  // finishLoad() drops an answer whose number is not the latest: of two quick loads, 1 and 2, only
  // 2 builds a view.
  uint64_t serial = ++serial_;
  LoadOutcome outcome = decideLoad(AdKind::Banner, unitId_);
  Log::info(eng::format("Ads: banner {} requested", shortId(unitId_)));
  // The banner may be gone when the delay ends, so the callback holds a Ref and looks it up again.
  layer->later(loadDelaySeconds(), [self = Ref<Banner>(this), serial, outcome, test = request.isTestRequest()] {
    if (Banner* banner = self.get()) banner->finishLoad(serial, outcome, test);
  });
}

void Banner::finishLoad(uint64_t serial, const LoadOutcome& outcome, bool testAd) {
  if (serial != serial_ || destroyed_) return;  // a later load or a destroy came first
  // The old view goes before the outcome is checked, so a failed reload also clears the screen.
  removeView();
  loaded_ = outcome.filled;
  if (!outcome.filled) {
    Log::info(eng::format("Ads: banner {} failed to load: {}", shortId(unitId_), outcome.error));
    onAdFailedToLoad.raise(outcome.error);
    return;
  }
  AdLayer* layer = AdLayer::ensure();
  if (!layer) return;
  Vec2 box = size_.onCanvas();
  SceneObject& view = buildBannerView(layer->bannerRoot(), box, nextCreative(int(AdKind::Banner)), testAd);
  // Positions are centres measured from the middle of the canvas: a box 100 tall has its centre 50
  // inside the edge.
  float edge = kDesignHeight / 2 - box.y / 2;
  view.localPosition = {0, position_ == AdPosition::Top ? edge : -edge, 0};
  view_ = view;
  refreshVisibility();
  Log::info(eng::format("Ads: banner {} loaded", shortId(unitId_)));
  onAdLoaded.raise();
}

void Banner::show() {
  if (destroyed_) return;
  hidden_ = false;
  refreshVisibility();
}

void Banner::hide() {
  if (destroyed_) return;
  hidden_ = true;
  refreshVisibility();
}

void Banner::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  removeView();
}

bool Banner::isShown() const {
  SceneObject* view = view_.get();
  return view && view->activeInHierarchy();
}

void Banner::refreshVisibility() {
  if (SceneObject* view = view_.get()) view->setActive(loaded_ && !hidden_);
}

void Banner::removeView() {
  if (SceneObject* view = view_.get()) view->world().destroy(*view);
  view_.reset();
}

}  // namespace eng::ads
