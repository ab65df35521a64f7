/*
 * Attaches box and circle colliders to objects and tests world points against them. The test takes
 * the centre through the object's world matrix and scales the shape on each call, so nothing is
 * cached when the object moves.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace eng {

Collider2D& Collider2D::box(SceneObject& object, Vec2 size, Vec2 offset) {
  auto& c = object.addComponent<Collider2D>();
  c.shape = Shape::Box;
  c.size = size;
  c.offset = offset;
  return c;
}

Collider2D& Collider2D::circle(SceneObject& object, float radius, Vec2 offset) {
  auto& c = object.addComponent<Collider2D>();
  c.shape = Shape::Circle;
  c.radius = radius;
  c.offset = offset;
  return c;
}

bool Collider2D::contains(Vec2 p) const {
  Affine m = object().worldMatrix();
  Vec3 centre = m.apply({offset.x, offset.y, 0});
  Vec2 s = m.scale();
  // With uneven scale the larger axis counts: radius 0.5 at scale (2, 3) reaches 1.5.
  if (shape == Shape::Circle) return distance(p, centre.xy()) <= radius * std::max(s.x, s.y);
  // Half the scaled size to either side, edges included.
  return std::fabs(p.x - centre.x) <= size.x * s.x / 2 && std::fabs(p.y - centre.y) <= size.y * s.y / 2;
}

}  // namespace eng
