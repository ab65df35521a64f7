#pragma once
// The orthographic camera: the object's position is the centre of the view; orthographicSize is half the
// visible height in world units. The camera looks along +z, so a smaller z is nearer.
#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Camera : public Component {
 public:
  float orthographicSize = 5.f;
  Color background = Color::black();

  // Screen pixels (origin top-left, y down) to world space at the camera's depth.
  Vec3 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world) const;
  float pixelsPerUnit() const;

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace eng
