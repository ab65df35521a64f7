/*
 * Late in each frame, sets the padlock from the gate's animation; a gate without one counts as
 * locked.
 */
#include "scenes/map_gate_lock.h"

#include "engine/animation.h"
#include "engine/scene_object.h"

void MapGateLock::lateUpdate() {
  eng::SceneObject* lock = padlock.get();
  auto* anim = getComponent<eng::Animation>();
  bool locked = !anim || !anim->enabled();
  if (lock && lock->activeSelf() != locked) lock->setActive(locked);
}
