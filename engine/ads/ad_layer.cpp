/*
 * Keeps one layer object per running world and uses its routines to answer ad requests later.
 * ensure() finds or builds the layer with its two canvases, later() starts a routine on it, and
 * fullScreenShown() looks at what hangs under the overlay canvas. The shared handle g_layer ties
 * the calls together.
 */
#include "engine/ads/ad_layer.h"

#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng::ads {
namespace {

Ref<AdLayer> g_layer;

// Both branches suspend first, so even a zero delay cannot run the action inside the caller. The
// parameters are taken by value because the routine outlives the call.
Routine deliverLater(float seconds, std::function<void()> action) {
  if (seconds > 0) co_await WaitUnscaledSeconds{seconds};
  else co_await NextFrame{};
  action();
}

SceneObject& canvasObject(SceneObject& parent, const char* name, int sortingOrder) {
  auto& o = parent.world().createObject(name, &parent);
  o.addComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

}  // namespace

AdLayer* AdLayer::ensure() {
  World* world = World::current();
  if (!world) {
    Log::error("Ads: no world is running; the request is dropped");
    return nullptr;
  }
  return ensure(*world);
}

AdLayer* AdLayer::ensure(World& world) {
  // The remembered layer is reused just for the same world and while its object is not dying;
  // otherwise a new one replaces it.
  if (AdLayer* layer = g_layer.get(); layer && &layer->world() == &world && !layer->object().isDead()) return layer;
  auto& root = world.createObject("AdLayer");
  root.dontDestroyOnLoad();
  auto& layer = root.addComponent<AdLayer>();
  // Built here rather than in awake(): a world that is building a scene wakes components only later, and
  // the caller uses the layer at once.
  layer.bannerRoot_ = canvasObject(root, "AdBanners", kBannerSortingOrder);
  layer.overlayRoot_ = canvasObject(root, "AdOverlays", kOverlaySortingOrder);
  g_layer = layer;
  return &layer;
}

void AdLayer::later(float seconds, std::function<void()> action) {
  startRoutine(deliverLater(seconds, std::move(action)), "AdDelivery");
}

bool AdLayer::inRunningWorld() const { return &world() == World::current() && !object().isDead(); }

bool AdLayer::fullScreenShown() const {
  SceneObject* root = overlayRoot_.get();
  if (!root) return false;
  for (size_t i = 0; i < root->childCount(); ++i)
    if (SceneObject* c = root->child(i); c->activeSelf() && !c->isDead()) return true;
  return false;
}

}  // namespace eng::ads
