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
