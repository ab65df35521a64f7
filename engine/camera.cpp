/*
 * Converts between window pixels and world units around the camera object's position, both ways
 * through the one scale from pixelsPerUnit. A camera that awakes while the world has no main
 * camera takes that place, and gives it up when destroyed.
 */
#include "engine/camera.h"

#include "engine/world.h"

namespace eng {

void Camera::awake() {
  if (!world().mainCamera()) world().setMainCamera(this);
}

void Camera::onDestroy() {
  // Another camera may hold the place, so only the holder clears it.
  if (world().mainCamera() == this) world().setMainCamera(nullptr);
}

float Camera::pixelsPerUnit() const {
  float h = world().screenSize().y;
  // A screen 800 pixels high with size 5 gives 800 / 10 = 80; a size of zero or less falls back to
  // 1 instead of dividing by it.
  return orthographicSize > 0 ? h / (2 * orthographicSize) : 1.f;
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  Vec2 size = world().screenSize();
  float ppu = pixelsPerUnit();
  Vec3 c = object().position();
  return {c.x + (screen.x - size.x / 2) / ppu, c.y + (size.y / 2 - screen.y) / ppu, c.z};
}

Vec2 Camera::worldToScreen(Vec3 p) const {
  Vec2 size = world().screenSize();
  float ppu = pixelsPerUnit();
  Vec3 c = object().position();
  return {size.x / 2 + (p.x - c.x) * ppu, size.y / 2 - (p.y - c.y) * ppu};
}

}  // namespace eng
