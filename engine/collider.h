#pragma once
// 2D colliders for the touch test: a box or a circle in the object's space (scaled by its world scale).
#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Collider2D : public Component {
 public:
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};  // box width and height
  float radius = 0.5f;
  Vec2 offset{};

  static Collider2D& box(SceneObject& object, Vec2 size, Vec2 offset = {});
  static Collider2D& circle(SceneObject& object, float radius, Vec2 offset = {});

  bool contains(Vec2 worldPoint) const;
};

}  // namespace eng
