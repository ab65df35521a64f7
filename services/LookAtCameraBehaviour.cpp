/*
 * In each update with an active main camera, sets the local rotation to the opposite of the
 * parent's world turn: under a parent at 30 degrees it becomes -30, and the object stands level.
 */
#include "services/LookAtCameraBehaviour.h"

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "engine/world.h"

void LookAtCameraBehaviour::update() {
  eng::Camera* camera = world().mainCamera();
  if (!camera || !camera->isActiveAndEnabled()) return;
  eng::SceneObject* parent = object().parent();
  float parentTurn = parent ? parent->worldMatrix().rotationDegrees() : 0.f;
  object().localRotation = -parentTurn;
}
