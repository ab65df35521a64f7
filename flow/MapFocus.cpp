#include "flow/MapFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/collider.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/Map.h"
#include "flow/MapWorld.h"
#include "flow/SwitchWorldManager.h"

namespace {

constexpr float kSideways = 0.05f;  // world units: a neighbour less far aside than this lies neither way

bool touchable(const eng::SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  auto* collider = o->getComponent<eng::Collider2D>();
  return collider && collider->enabled();
}

float touchRadius(const eng::SceneObject& o) {
  auto* collider = o.getComponent<eng::Collider2D>();
  eng::Vec2 s = o.worldMatrix().scale();
  return collider ? collider->radius * std::max(s.x, s.y) : 0.f;
}

}  // namespace

std::vector<eng::SceneObject*> MapFocus::stops() const {
  std::vector<eng::SceneObject*> out;
  const MapWorld* here = mapWorldOf(world().sceneName());
  DataLoader* loader = DataLoader::Data.get();
  if (!here || !loader) return out;
  auto gate = [this](int toWorld) { return world().find("BtnToWorld" + std::to_string(toWorld)); };
  if (eng::SceneObject* back = gate(here->number - 1); touchable(back)) out.push_back(back);
  for (int level = here->firstLevel; level <= here->lastLevel; ++level)
    if (eng::SceneObject* b = loader->buttonOfLevel(level); touchable(b)) out.push_back(b);
  if (eng::SceneObject* forward = gate(here->number + 1); touchable(forward)) out.push_back(forward);
  return out;
}

bool MapFocus::focusable() const { return !stops().empty(); }

eng::Rect MapFocus::focusBounds() const {
  return {-eng::kDesignWidth / 2, kViewBottom, eng::kDesignWidth, kViewTop - kViewBottom};
}

float MapFocus::designRadius(const eng::SceneObject& stop) const {
  eng::Vec3 at = stop.position();
  eng::Vec2 centre = eng::worldToDesign(world(), at);
  eng::Vec2 edge = eng::worldToDesign(world(), {at.x, at.y + touchRadius(stop), at.z});
  return std::abs(edge.y - centre.y);
}

eng::Rect MapFocus::cursorBounds() const {
  const eng::SceneObject* s = stop_.get();
  if (!s) return focusBounds();
  eng::Vec2 c = eng::worldToDesign(world(), s->position());
  float r = designRadius(*s);
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool MapFocus::inSight(const eng::SceneObject& stop) const {
  float y = eng::worldToDesign(world(), stop.position()).y;
  return y < kViewTop && y > kViewBottom;
}

eng::SceneObject* MapFocus::nearest(const std::vector<eng::SceneObject*>& all, eng::Vec2 design, bool inSightOnly) const {
  eng::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (eng::SceneObject* s : all) {
    if (inSightOnly && !inSight(*s)) continue;
    if (float d = eng::distance(eng::worldToDesign(world(), s->position()), design); d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  return best;
}

bool MapFocus::moveFocus(int dx, int dy) {
  std::vector<eng::SceneObject*> all = stops();
  auto at = std::find(all.begin(), all.end(), stop_.get());
  if (at == all.end()) {  // nothing highlighted yet, or it went (a gate closed): start again
    enterFocus(std::nullopt);
    return stop_.get() != nullptr;
  }
  // Scrolled away from the highlight (the wheel, Page Up): the step starts from what is in sight, or a step back
  // towards the highlight brings it into sight again.
  if (!inSight(**at)) {
    float y = eng::worldToDesign(world(), (*at)->position()).y;
    eng::SceneObject* seen = nearest(all, {0, (kViewTop + kViewBottom) / 2}, true);
    bool backTowards = (dy > 0 && y >= kViewTop) || (dy < 0 && y <= kViewBottom);
    if (seen || backTowards) {
      moveTo(seen ? *seen : **at);
      return true;
    }
  }
  size_t i = size_t(at - all.begin());
  eng::SceneObject* next = i + 1 < all.size() ? all[i + 1] : nullptr;
  eng::SceneObject* previous = i > 0 ? all[i - 1] : nullptr;
  eng::SceneObject* to = nullptr;
  if (dy > 0) to = next;
  else if (dy < 0) to = previous;
  else if (dx != 0) {
    float x = (*at)->position().x;
    auto liesThatWay = [&](const eng::SceneObject* o) { return o && (o->position().x - x) * float(dx) > kSideways; };
    to = liesThatWay(next) ? next : liesThatWay(previous) ? previous : nullptr;
  }
  if (!to) {  // past an end of the path, Up and Down go on scrolling the map while there is more of it
    CameraMovement* camera = CameraMovement::mcamera.get();
    return dy != 0 && camera && camera->scrollByKey(dy);
  }
  moveTo(*to);
  return true;
}

// Coming from a button, the highlight starts on the stop nearest it; with nowhere to come from it stays, or
// starts where the marker stands, else on the stop nearest the middle of the view.
void MapFocus::enterFocus(std::optional<eng::Vec2> from) {
  std::vector<eng::SceneObject*> all = stops();
  if (all.empty()) return;
  eng::SceneObject* to = nullptr;
  if (from) to = nearest(all, *from, true);
  if (!to && std::find(all.begin(), all.end(), stop_.get()) != all.end()) to = stop_.get();
  if (!to)
    if (DataLoader* loader = DataLoader::Data.get()) {
      eng::SceneObject* marked = loader->buttonOfLevel(loader->markerLevel());
      if (std::find(all.begin(), all.end(), marked) != all.end()) to = marked;
    }
  if (!to) to = nearest(all, {0, (kViewTop + kViewBottom) / 2}, false);
  moveTo(*to);
}

void MapFocus::moveTo(eng::SceneObject& stop) {
  stop_ = &stop;
  reveal(stop);
  placeHighlight();
}

// The map glides until the stop is clear of the view's edges (the scroll moves the camera).
void MapFocus::reveal(const eng::SceneObject& stop) const {
  CameraMovement* camera = CameraMovement::mcamera.get();
  eng::UiScrollRect* scroll = camera ? camera->container.get() : nullptr;
  if (!scroll || camera->distance <= 0) return;
  eng::Vec3 at = stop.position();
  float y = eng::worldToDesign(world(), at).y, r = designRadius(stop);
  float worldPerDesign = std::abs(eng::designToWorld(world(), {0, 1}).y - eng::designToWorld(world(), {0, 0}).y);
  float above = y + r + kKeepClear - kViewTop, below = kViewBottom - (y - r - kKeepClear);
  float designUnits = above > 0 ? above : below > 0 ? -below : 0;  // + the map must show what lies higher
  if (designUnits != 0) scroll->scrollBy(-designUnits * worldPerDesign / camera->distance);
}

// As a tap on it: the stop's own press and release, which check themselves whether the map takes them now.
void MapFocus::pressFocus() {
  eng::SceneObject* s = stop_.get();
  if (!s) return;
  eng::Component* pressed = s->getComponent<Map>();
  if (!pressed) pressed = s->getComponent<SwitchWorldManager>();
  if (!pressed) return;
  pressed->onPointerDown();
  pressed->onPointerUp();
}

void MapFocus::showFocus(bool shown) {
  shown_ = shown;
  placeHighlight();
}

void MapFocus::placeHighlight() {
  eng::SceneObject* highlight = Highlight.get();
  if (!highlight) return;
  eng::SceneObject* s = stop_.get();
  bool on = shown_ && s && s->activeInHierarchy();
  highlight->setActive(on);
  if (!on) return;
  eng::Vec3 at = s->position();
  float size = 2 * touchRadius(*s) * kHighlightGrowth;
  highlight->localPosition = {at.x, at.y, highlight->localPosition.z};
  highlight->localScale = {size, size, 1};
}
