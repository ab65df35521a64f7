#pragma once
// UI input: presses on the canvases, before the world's colliders see them.
//
// The frame's pointer events are handled in order. On a press, the top-most element under the pointer that
// takes presses (a button, a toggle, a scroll view, an image with raycastTarget, a group that blocks
// raycasts), the later drawn first, takes it: the world's colliders and the board leave that press alone.
// The press goes to the nearest button or toggle at or above that element; a button shows pressed while
// held over it and clicks on release over the same button. Moving a press inside a scroll view by more
// than kDragThreshold turns it into a drag of that view (the button press is dropped). A press on a scroll
// view that passes taps (UiScrollRect::passTaps) with no button or toggle over it is not taken from the world:
// colliders see it too, and the view drags once it moves past the threshold. The mouse wheel
// scrolls the scroll view under the pointer; over any element it is kept from the world (Input::wheel).
// Inactive objects and disabled components take no input.
#include <memory>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Input;
class SceneObject;
class UiButton;
class UiScrollRect;
class UiToggle;
class World;

class UiSystem {
 public:
  static constexpr float kDragThreshold = 10.f;  // window pixels

  // Adds the UI input to the world's frame hooks. Once per world: a second call returns the same system,
  // which lives as long as the world.
  static UiSystem& install(World& world);

  explicit UiSystem(World& world);  // use install(); a system made by hand sees input only through handle()
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // One frame of input; the frame hook calls this.
  void handle();
  // A held press keeps frames coming on its own (World::idleTime); otherwise only input gives it work.
  double wakeAfter() const;

  // The element that would take a press at this window point, or nullptr.
  SceneObject* hitTest(Vec2 screenPoint) const;
  // The object of the button or toggle a press at this window point would go to, or nullptr.
  SceneObject* pressTarget(Vec2 screenPoint) const;
  // Whether a press at this window point reaches the world's colliders: nothing of the UI is there, or only a
  // scroll view that passes taps.
  bool leavesToWorld(Vec2 screenPoint) const;

 private:
  // False when nothing of the UI is under the press; `taken` tells whether the world must leave it alone.
  bool begin(Vec2 pointer, bool& taken);
  void hold(Vec2 pointer, float dt);
  void release(Vec2 pointer);
  void cancel();
  void startDrag();
  void scrollWheel(const Input& in);
  float designY(Vec2 pointer) const;

  World& world_;
  bool active_ = false;  // a press that began on the UI is held
  bool dragging_ = false;
  Vec2 start_;
  Ref<UiButton> button_;
  Ref<UiToggle> toggle_;
  Ref<UiScrollRect> scroll_;
};

}  // namespace eng
