/*
 * Turns pointer events into button clicks, toggle flips and scroll drags. handle takes the frame's
 * events in order: a down runs begin, which hit-tests the canvases and remembers what the press
 * landed on; a move runs hold, which may turn the press into a drag; an up runs hold once more and
 * then release. One press is followed at a time, and cancel clears its state. Motion after a drag
 * or a wheel step is left to the scroll view's own update.
 */
#include "engine/ui_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/frame_system.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "engine/world.h"

namespace eng {
namespace {

Vec2 pressSize(const UiParts& parts, Vec2 own) {
  if (own.x > 0 || own.y > 0) return own;
  return uiElementSize(parts);
}

bool takesPress(const UiNode& n, Vec2 p) {
  const UiParts& u = n.parts;
  auto inside = [&](Vec2 size) { return frameContains(n.design, size, p); };
  return (u.button && inside(pressSize(u, u.button->size))) || (u.toggle && inside(pressSize(u, u.toggle->size))) ||
         (u.scroll && inside(u.scroll->size)) || (u.image && u.image->raycastTarget && inside(u.image->size)) ||
         (u.group && u.group->blocksRaycasts && inside(u.group->size));
}

// The nearest scroll view at or above `o`, not leaving its canvas.
UiScrollRect* nearestScroll(SceneObject* o) {
  for (; o; o = o->parent()) {
    UiParts parts = uiParts(*o);
    // Tested before the canvas, so a scroll view on the canvas object itself still counts.
    if (parts.scroll) return parts.scroll;
    if (parts.canvas) break;
  }
  return nullptr;
}

// The button or toggle that handles a press on `o`: whichever is closer.
void pressHandler(SceneObject* o, UiButton*& button, UiToggle*& toggle) {
  button = nullptr;
  toggle = nullptr;
  for (; o; o = o->parent()) {
    UiParts parts = uiParts(*o);
    // At most one of the two comes back set, and a button wins over a toggle on the same object.
    if ((button = parts.button)) return;
    if ((toggle = parts.toggle)) return;
    if (parts.canvas) return;
  }
}

}  // namespace

UiSystem& UiSystem::install(World& world) {
  return installFrameSystem<UiSystem>(world, [&] { return new UiSystem(world); });
}

UiSystem::UiSystem(World& world) : world_(world) {}

UiSystem::~UiSystem() = default;

double UiSystem::wakeAfter() const { return kNoWake; }

SceneObject* UiSystem::hitTest(Vec2 screenPoint) const {
  Vec2 p = CanvasFit::forScreen(world_.screenSize()).toDesign(screenPoint);
  SceneObject* hit = nullptr;
  for (Canvas* canvas : collectCanvases(world_))
    walkCanvas(*canvas, PressLook::Ignore, [&](const UiNode& n) {
      // The clip test keeps the parts of an element outside its clip area from taking presses.
      if (n.clip.contains(p) && takesPress(n, p)) hit = n.object;  // later drawn wins
    });
  return hit;
}

SceneObject* UiSystem::pressTarget(Vec2 screenPoint) const {
  UiButton* button;
  UiToggle* toggle;
  pressHandler(hitTest(screenPoint), button, toggle);
  if (button) return &button->object();
  return toggle ? &toggle->object() : nullptr;
}

bool UiSystem::leavesToWorld(Vec2 screenPoint) const {
  SceneObject* hit = hitTest(screenPoint);
  if (!hit) return true;
  UiButton* button;
  UiToggle* toggle;
  pressHandler(hit, button, toggle);
  // Only a hit on the view's own object qualifies. An image inside the view that takes the press
  // is the hit itself, and the press then stays with the UI.
  UiScrollRect* own = uiParts(*hit).scroll;
  return own && own->passTaps && !button && !toggle;
}

float UiSystem::designY(Vec2 pointer) const { return CanvasFit::forScreen(world_.screenSize()).toDesign(pointer).y; }

void UiSystem::handle() {
  const Input& in = world_.input();
  const std::vector<PointerEvent>& events = in.pointerEvents();
  float dt = world_.time().unscaledDelta;  // a drag's speed is measured once a frame
  for (size_t i = 0; i < events.size(); ++i) {
    const PointerEvent& e = events[i];
    switch (e.action) {
      case PointerAction::Down:
        // A second down drops the press in progress without a click.
        if (active_) cancel();
        if (bool taken = false; begin(e.at, taken) && taken) world_.takePressForUi(i);
        break;
      case PointerAction::Move:
        // The first hold of the frame gets the whole delta and later ones get 0, with which dragTo
        // moves the content but leaves the velocity alone.
        if (active_) hold(e.at, std::exchange(dt, 0.f));
        break;
      case PointerAction::Up:
        if (!active_) break;
        hold(e.at, std::exchange(dt, 0.f));
        release(e.at);
        break;
      case PointerAction::Cancel:
        if (active_) cancel();
        break;
    }
  }
  scrollWheel(in);
  if (!active_) return;
  // With no events the press is still held at the current pointer. During a drag this wears the
  // velocity down while the finger rests: at a dt of 0.02 dragTo keeps 80 %, so 600 becomes 480
  // and a late release hardly coasts.
  if (in.focusLost || !in.pressHeld()) cancel();
  else if (events.empty()) hold(in.pointer(), dt);
}

// The wheel scrolls the view under the pointer; any element there keeps it from what lies below, as a press.
void UiSystem::scrollWheel(const Input& in) {
  float steps = in.wheel.y;
  if (steps == 0 || dragging_) return;
  SceneObject* hit = hitTest(in.pointer());
  if (!hit) return;
  world_.takeWheelForUi();
  // The sign turns over because positive units show what lies further down: a wheel step of 2
  // scrolls by -120 design units.
  if (UiScrollRect* s = nearestScroll(hit)) s->scrollBy(-steps * UiScrollRect::kWheelStep);
}

bool UiSystem::begin(Vec2 pointer, bool& taken) {
  SceneObject* hit = hitTest(pointer);
  if (!hit) return false;
  active_ = true;
  dragging_ = false;
  start_ = pointer;
  UiButton* button;
  UiToggle* toggle;
  pressHandler(hit, button, toggle);
  // A button that is not interactable is not remembered, so it never clicks, yet it still counts
  // in leavesToWorld and keeps the press from the world.
  button_ = button && button->interactable ? button : nullptr;
  toggle_ = toggle;
  scroll_ = nearestScroll(hit);
  taken = !leavesToWorld(pointer);
  if (UiButton* b = button_.get()) b->pressed_ = true;
  return true;
}

void UiSystem::hold(Vec2 pointer, float dt) {
  if (!dragging_ && scroll_ && distance(pointer, start_) > kDragThreshold) startDrag();
  if (dragging_) {
    if (UiScrollRect* s = scroll_.get()) s->dragTo(designY(pointer), dt);
    return;
  }
  if (UiButton* b = button_.get()) {
    UiButton* over;
    UiToggle* ignored;
    pressHandler(hitTest(pointer), over, ignored);
    // Sliding off the button releases its pressed look, and sliding back restores it; the press
    // itself goes on.
    b->pressed_ = over == b;
  }
}

void UiSystem::startDrag() {
  UiScrollRect* s = scroll_.get();
  if (!s) return;
  if (UiButton* b = button_.get()) b->pressed_ = false;
  // Forgetting both here is what keeps the release at the end of a drag from clicking.
  button_.reset();
  toggle_.reset();
  dragging_ = true;
  s->dragging_ = true;
  s->stopMovement();
  // If the finger went down at design y 100 and is at 120 when the drag starts, the first dragTo
  // moves the content by 20, within its bounds.
  s->lastPointerY_ = designY(start_);  // the content follows the finger from where it went down
}

void UiSystem::release(Vec2 pointer) {
  Ref<UiButton> button = button_;
  Ref<UiToggle> toggle = toggle_;
  // The handles are copied and the state cleared before any handler runs, so a handler finds no
  // press in progress.
  cancel();
  if (!button && !toggle) return;
  UiButton* overButton;
  UiToggle* overToggle;
  // The hit test is repeated at the release point: letting go elsewhere does nothing.
  pressHandler(hitTest(pointer), overButton, overToggle);
  if (UiButton* b = button.get(); b && overButton == b) b->click();
  if (UiToggle* t = toggle.get(); t && overToggle == t) t->setIsOn(!t->isOn());
}

void UiSystem::cancel() {
  if (UiButton* b = button_.get()) b->pressed_ = false;
  if (UiScrollRect* s = scroll_.get()) s->dragging_ = false;  // keeps its velocity: it coasts
  button_.reset();
  toggle_.reset();
  scroll_.reset();
  active_ = false;
  dragging_ = false;
}

}  // namespace eng
