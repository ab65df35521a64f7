/*
 * Describes shapes by signed distance: negative inside, zero on the edge, positive outside. A
 * Shape is a primitive or a combination of two parts, with its own rotation, offset and growth.
 * distance() moves the point into the shape's local space, evaluates the primitive or asks the
 * parts, then subtracts the growth. bounds() goes the other way, from a local box out through the
 * same transform, and a union keeps its parts' boxes to skip distant ones. The transforming
 * methods return altered copies.
 */
#include "content/shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Projects p onto the line and clamps to the ends. For a segment from 0 to 4 on the x axis and p
// at x = 6, t = 1.5 becomes 1 and the distance is 2. A segment of zero length acts as a point.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 e = b - a, w = p - a;
  const float ee = dot(e, e);
  const float t = ee > 0 ? std::clamp(dot(w, e) / ee, 0.f, 1.f) : 0.f;
  return (w - e * t).length();
}

// Exact signed distance to a simple polygon: nearest edge for the size, crossings for the sign.
float polygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  const size_t n = v.size();
  if (n < 3) return 1e9f;
  // Works with squared distances, so a single square root at the end is enough.
  float best = dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float ee = dot(e, e);
    const float t = ee > 0 ? std::clamp(dot(w, e) / ee, 0.f, 1.f) : 0.f;
    const Vec2 b = w - e * t;
    best = std::min(best, dot(b, b));
    // Flips the sign when the edge crosses p's height on the relevant side. One end is tested with
    // >= and the other with <, so a corner shared by two edges is not counted twice. Direction
    // does not matter.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(best);
}

// Close approximation of the distance to an ellipse; exact on the axes and good at the edge.
float ellipseDistance(Vec2 p, Vec2 r) {
  const float k0 = std::sqrt((p.x / r.x) * (p.x / r.x) + (p.y / r.y) * (p.y / r.y));
  const float k1 = std::sqrt((p.x / (r.x * r.x)) * (p.x / (r.x * r.x)) + (p.y / (r.y * r.y)) * (p.y / (r.y * r.y)));
  // Near the centre k1 tends to 0 and the division would fail, so the shorter radius stands as the
  // depth.
  if (k1 < 1e-6f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1) / k1;
}

float roundRectDistance(Vec2 p, Vec2 half, float radius) {
  // Measures from the centre of the corner's rounding. With half size 2 by 1, radius 0.5 and p at
  // (3, 0), q is (1.5, -0.5), giving 1.5 - 0.5 = 1; at the middle it gives -0.5 - 0.5 = -1.
  const float qx = std::fabs(p.x) - half.x + radius, qy = std::fabs(p.y) - half.y + radius;
  const float outside = Vec2(std::max(qx, 0.f), std::max(qy, 0.f)).length();
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float arcDistance(Vec2 p, float radius, float a0, float a1) {
  constexpr float kTwoPi = 2 * eng::kPi;
  // Brings the angle into the turn that starts at a0, so a1 must not be less than a0. For an arc
  // from pi to 2 pi, straight up is -pi / 2 and becomes 3 pi / 2, which is on the arc. Elsewhere
  // the nearer end counts, which gives rounded ends once the width is applied.
  float a = std::atan2(p.y, p.x);
  while (a < a0) a += kTwoPi;
  while (a >= a0 + kTwoPi) a -= kTwoPi;
  if (a <= a1) return std::fabs(p.length() - radius);
  const Vec2 e0 = polar({}, radius, a0), e1 = polar({}, radius, a1);
  return std::min((p - e0).length(), (p - e1).length());
}

// Distance from p to a box, 0 inside: no part of a shape within the box can be nearer.
float boxDistance(Vec2 p, const Box& b) {
  const float dx = std::max({b.x0 - p.x, 0.f, p.x - b.x1}), dy = std::max({b.y0 - p.y, 0.f, p.y - b.y1});
  return std::sqrt(dx * dx + dy * dy);
}

Box boxOf(const std::vector<Vec2>& pts) {
  // Starts inside out, so the first point sets all four sides.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 q : pts) {
    b.x0 = std::min(b.x0, q.x);
    b.y0 = std::min(b.y0, q.y);
    b.x1 = std::max(b.x1, q.x);
    b.y1 = std::max(b.y1, q.y);
  }
  return b;
}

}  // namespace

Vec2 polar(Vec2 centre, float radius, float radians) {
  return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

std::vector<Vec2> regularPolygon(Vec2 centre, float radius, int sides, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) pts.push_back(polar(centre, radius, rotation + 2 * eng::kPi * float(i) / float(sides)));
  return pts;
}

// Even points lie on the outer radius and odd ones on the inner, so five tips give ten points,
// starting with a tip at `rotation`.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int tips, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 2 * tips; ++i)
    pts.push_back(polar(centre, i % 2 ? inner : outer, rotation + eng::kPi * float(i) / float(tips)));
  return pts;
}

std::vector<Vec2> scaledAbout(const std::vector<Vec2>& points, Vec2 pivot, float sx, float sy) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 q : points) out.push_back({pivot.x + (q.x - pivot.x) * sx, pivot.y + (q.y - pivot.y) * sy});
  return out;
}

Shape Shape::circle(Vec2 centre, float radius) {
  Shape s;
  s.kind_ = Kind::Circle;
  s.centre_ = centre;
  s.radius_ = radius;
  return s;
}

Shape Shape::ellipse(Vec2 centre, float rx, float ry) {
  Shape s;
  s.kind_ = Kind::Ellipse;
  s.centre_ = centre;
  // ellipseDistance() divides by both radii, so neither may be 0.
  s.half_ = {std::max(rx, 1e-4f), std::max(ry, 1e-4f)};
  return s;
}

Shape Shape::roundRect(float x, float y, float w, float h, float radius) {
  Shape s;
  s.kind_ = Kind::RoundRect;
  s.centre_ = {x + w / 2, y + h / 2};
  s.half_ = {w / 2, h / 2};
  // A radius above half the shorter side would make the corners overlap. The sizes must not be
  // negative, as std::clamp needs its upper limit to be no less than its lower.
  s.radius_ = std::clamp(radius, 0.f, std::min(w, h) / 2);
  return s;
}

Shape Shape::polygon(std::vector<Vec2> points) {
  Shape s;
  s.kind_ = Kind::Polygon;
  s.points_ = std::move(points);
  return s;
}

Shape Shape::polyline(std::vector<Vec2> points, float width) {
  Shape s;
  s.kind_ = Kind::Polyline;
  s.points_ = std::move(points);
  s.width_ = width;
  return s;
}

Shape Shape::arc(Vec2 centre, float radius, float a0, float a1, float width) {
  Shape s;
  s.kind_ = Kind::Arc;
  s.centre_ = centre;
  s.radius_ = radius;
  s.a0_ = a0;
  s.a1_ = a1;
  s.width_ = width;
  return s;
}

Shape Shape::unite(Shape a, Shape b) {
  Shape s;
  s.kind_ = Kind::Union;
  // Has to come before the moves below, which empty a and b. The boxes are in the union's local
  // space, so they stay valid when the union itself is moved or rotated.
  s.partBounds_ = {a.bounds(), b.bounds()};
  s.parts_ = {std::move(a), std::move(b)};
  return s;
}

Shape Shape::subtract(Shape a, Shape cut) {
  Shape s;
  s.kind_ = Kind::Subtract;
  s.parts_ = {std::move(a), std::move(cut)};
  return s;
}

Shape Shape::intersect(Shape a, Shape b) {
  Shape s;
  s.kind_ = Kind::Intersect;
  s.parts_ = {std::move(a), std::move(b)};
  return s;
}

Shape Shape::grown(float d) const {
  Shape s = *this;
  s.grow_ += d;
  return s;
}

Shape Shape::moved(Vec2 d) const {
  Shape s = *this;
  s.offset_ = s.offset_ + d;
  return s;
}

// Adds the turn to the rotation already held and swings the offset round the pivot. A quarter turn
// about (1, 0) from no offset gives (1, -1), which maps (1, 0) onto itself.
Shape Shape::rotated(float radians, Vec2 pivot) const {
  Shape s = *this;
  const float c = std::cos(radians), n = std::sin(radians);
  s.cos_ = c * cos_ - n * sin_;
  s.sin_ = n * cos_ + c * sin_;
  const Vec2 t = offset_ - pivot;
  s.offset_ = Vec2(c * t.x - n * t.y, n * t.x + c * t.y) + pivot;
  return s;
}

// Undoes the offset first and then the rotation, the reverse of how bounds() applies them. Neither
// step changes lengths, so local distances hold on the canvas.
Vec2 Shape::toLocal(Vec2 p) const {
  const Vec2 q = p - offset_;
  return {cos_ * q.x + sin_ * q.y, -sin_ * q.x + cos_ * q.y};
}

float Shape::distance(Vec2 p) const { return localDistance(toLocal(p)) - grow_; }

float Shape::localDistance(Vec2 p) const {
  switch (kind_) {
    case Kind::Circle: return (p - centre_).length() - radius_;
    case Kind::Ellipse: return ellipseDistance(p - centre_, half_);
    case Kind::RoundRect: return roundRectDistance(p - centre_, half_, radius_);
    case Kind::Polygon: return polygonDistance(p, points_);
    case Kind::Polyline: {
      float best = 1e9f;
      for (size_t i = 1; i < points_.size(); ++i) best = std::min(best, segmentDistance(p, points_[i - 1], points_[i]));
      // A single point has no segment and becomes a round dot; with no points the distance stays
      // huge and nothing is inside.
      if (points_.size() == 1) best = (p - points_[0]).length();
      return best - width_ / 2;
    }
    case Kind::Arc: return arcDistance(p - centre_, radius_, a0_, a1_) - width_ / 2;
    case Kind::Union: {
      // A part whose box is farther than the nearest edge so far cannot come nearer; but inside a part, any
      // other part whose box holds the point may hold it deeper, and skipping it leaves a seam in the fill.
      float best = 1e9f;
      for (size_t i = 0; i < parts_.size(); ++i) {
        const float gap = boxDistance(p, partBounds_[i]);
        if (gap < best || (gap == 0 && best < 0)) best = std::min(best, parts_[i].distance(p));
      }
      return best;
    }
    // Inside means within the first part and outside the cut: at depth 0.2 in the first and 0.05
    // in the cut, the result is 0.05, outside.
    case Kind::Subtract: return std::max(parts_[0].distance(p), -parts_[1].distance(p));
    case Kind::Intersect: return std::max(parts_[0].distance(p), parts_[1].distance(p));
  }
  return 1e9f;
}

Box Shape::localBounds() const {
  switch (kind_) {
    case Kind::Circle:
    case Kind::Arc: {
      // An arc gets the box of its full circle, which may be larger than needed but does not cut
      // it off.
      const float r = radius_ + width_ / 2;
      return {centre_.x - r, centre_.y - r, centre_.x + r, centre_.y + r};
    }
    case Kind::Ellipse:
    case Kind::RoundRect:
      return {centre_.x - half_.x, centre_.y - half_.y, centre_.x + half_.x, centre_.y + half_.y};
    case Kind::Polygon: return boxOf(points_);
    case Kind::Polyline: return boxOf(points_).grown(width_ / 2);
    case Kind::Union: {
      const Box a = parts_[0].bounds(), b = parts_[1].bounds();
      return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }
    case Kind::Subtract: return parts_[0].bounds();
    case Kind::Intersect: {
      const Box a = parts_[0].bounds(), b = parts_[1].bounds();
      return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    }
  }
  return {};
}

// Tells whether distance() changes no faster than the point moves. The ellipse formula breaks this
// near its centre: with radii 2 and 1 it tends to -2 along the long axis and -1 along the short
// one. The min, max and offsets used to combine parts preserve the property, so checking the kinds
// is enough.
bool Shape::isLipschitz() const {
  if (kind_ == Kind::Ellipse) return false;
  for (const Shape& part : parts_)
    if (!part.isLipschitz()) return false;
  return true;
}

Box Shape::bounds() const {
  // Shrinking is ignored, which leaves the box a little too large but still enclosing the shape.
  const Box b = localBounds().grown(std::max(grow_, 0.f));
  std::vector<Vec2> corners;
  // Rotates the four corners and boxes them again, so a unit square turned by 45 degrees gets a
  // box 1.41 wide.
  for (Vec2 q : {Vec2(b.x0, b.y0), Vec2(b.x1, b.y0), Vec2(b.x0, b.y1), Vec2(b.x1, b.y1)})
    corners.push_back(Vec2(cos_ * q.x - sin_ * q.y, sin_ * q.x + cos_ * q.y) + offset_);
  return boxOf(corners);
}

}  // namespace content
