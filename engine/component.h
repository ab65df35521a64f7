#pragma once
// A component: behaviour attached to a scene object. The engine calls, in this order: awake (at creation,
// once the object is active), onEnable, start (before the first update), update, lateUpdate every frame,
// onDisable, onDestroy.
#include <string>
#include <string_view>

#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {

class SceneObject;
class World;

class Component : public Identity {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Starting a routine runs its first step now. Routines stop when this object is destroyed or deactivated.
  RoutineHandle startRoutine(Routine routine, std::string name = {});
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

  // Collider events: the front-most collider under the press gets onPointerDown; the collider pressed gets
  // onPointerUp when the press ends, wherever it ends.
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}

  // Scaled seconds until this component's update, animation step or late update next has work of its own
  // if nothing else happens (no input, no change made by others): the window sleeps until the earliest such
  // moment when nothing moves. 0, the default, asks for every frame; kNoWake: nothing until input or some
  // other change. Asked only of enabled components that have one of those calls.
  virtual double wakeAfter() const { return 0; }
  // True for a component that counts real time (it runs on while the time scale is 0): its wakeAfter is in
  // unscaled seconds.
  virtual bool wakesOnRealTime() const { return false; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The defaults mark the component as not needing the call, so the world skips it from then on: an idle
  // object costs nothing per frame.
  virtual void update() { skipUpdate_ = true; }
  virtual void animate() { skipAnimate_ = true; }  // engine systems: animations and tweens advance here
  virtual void lateUpdate() { skipLateUpdate_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNow_ = false;  // onEnable called and not yet matched by onDisable
  bool dead_ = false;
  bool skipUpdate_ = false;
  bool skipAnimate_ = false;
  bool skipLateUpdate_ = false;
};

}  // namespace eng

#include "engine/scene_object.h"

namespace eng {
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
}  // namespace eng
