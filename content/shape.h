#pragma once
// Outlines for the rasterizer, described by signed distance so that edges come out anti-aliased.
#include <vector>

#include "engine/math.h"

namespace content {

using eng::Vec2;

// Axis-aligned box in canvas units.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

// A 2D outline in canvas units, y pointing down. distance() is negative inside, positive outside,
// and exact (or close to it) near the edge, which is all the coverage estimate needs.
class Shape {
 public:
  static Shape circle(Vec2 centre, float radius);
  static Shape ellipse(Vec2 centre, float rx, float ry);
  // x, y: top-left corner.
  static Shape roundRect(float x, float y, float w, float h, float radius);
  // Any simple polygon, either winding.
  static Shape polygon(std::vector<Vec2> points);
  // Round-capped segments through the points, `width` across.
  static Shape polyline(std::vector<Vec2> points, float width);
  // Round-capped arc from angle a0 to a1 (radians, a1 > a0; with y down a growing angle turns clockwise).
  static Shape arc(Vec2 centre, float radius, float a0, float a1, float width);

  static Shape unite(Shape a, Shape b);
  static Shape subtract(Shape a, Shape cut);
  static Shape intersect(Shape a, Shape b);

  // Moves the outline outward by d (inward for negative d); corners round off.
  Shape grown(float d) const;
  Shape moved(Vec2 d) const;
  // Turns the outline by `radians` about `pivot`.
  Shape rotated(float radians, Vec2 pivot) const;

  float distance(Vec2 p) const;
  Box bounds() const;
  // True when distance() never changes faster than the point moves (all but ellipses, whose
  // distance is an estimate); the canvas then skips whole tiles far from the edge.
  bool isLipschitz() const;

 private:
  enum class Kind { Circle, Ellipse, RoundRect, Polygon, Polyline, Arc, Union, Subtract, Intersect };
  float localDistance(Vec2 p) const;
  Box localBounds() const;
  Vec2 toLocal(Vec2 p) const;

  Kind kind_ = Kind::Circle;
  Vec2 centre_;
  Vec2 half_;  // ellipse radii, round-rect half size
  float radius_ = 0, width_ = 0, a0_ = 0, a1_ = 0;
  float grow_ = 0;
  std::vector<Vec2> points_;
  std::vector<Shape> parts_;
  std::vector<Box> partBounds_;  // a union skips parts whose box is farther than the nearest edge so far
  // Rigid placement: world = rotate(local) + offset.
  float cos_ = 1, sin_ = 0;
  Vec2 offset_;
};

// Point helpers for building outlines.
Vec2 polar(Vec2 centre, float radius, float radians);
std::vector<Vec2> regularPolygon(Vec2 centre, float radius, int sides, float rotation);
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int tips, float rotation);
std::vector<Vec2> scaledAbout(const std::vector<Vec2>& points, Vec2 pivot, float sx, float sy);

}  // namespace content
