#pragma once
// Small tweens on one object: move, scale, fade. They live in a Tweener component added to the object on
// demand, advance in the animation step of the frame and die with the object (their completion never runs).
//
//   Tween::moveLocal(card, {0, 2, 0}, 0.25f, Ease::Out).onComplete([ref = Ref<SceneObject>(card)] { ... });
//
// The start value is the object's value when the tween is made. A new tween of the same kind on an object
// replaces the running one (whose completion then does not run).
#include <cstdint>
#include <functional>

#include "engine/animation.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class SceneObject;
class Tweener;

// A tween by id on its object's Tweener. Reads as not running once the tween ended, was killed or replaced,
// or its object died; the setters then do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Ref<Tweener> owner, uint64_t id) : owner_(owner), id_(id) {}

  // Runs once, after the final value is set. Capture handles, never raw pointers to objects.
  TweenHandle& onComplete(std::function<void()> done);
  // Counts unscaled time, so it runs while the time scale is 0 (menus).
  TweenHandle& unscaled(bool on = true);
  bool running() const;
  void kill() const;  // stops where it is, without completion

 private:
  Ref<Tweener> owner_;
  uint64_t id_ = 0;
};

class Tween {
 public:
  static TweenHandle moveLocal(SceneObject& object, Vec3 to, float duration, Ease ease = Ease::Linear);
  static TweenHandle scaleTo(SceneObject& object, Vec3 to, float duration, Ease ease = Ease::Linear);
  // The alpha of the object's sprite (or UI image, text, group: see alpha_target.h). Without one: a log line
  // and an empty handle.
  static TweenHandle fadeSprite(SceneObject& object, float toAlpha, float duration, Ease ease = Ease::Linear);
  static void killAll(SceneObject& object);
};

}  // namespace eng
