/*
 * Turns a point on the canvas into a premultiplied colour. The gradient factories store the
 * geometry and convert the stops once, then at() reduces a point to a position t along the
 * gradient and sample() looks up the colour there. The free functions at the end work on straight
 * colours, which become premultiplied when a Paint is built from them.
 */
#include "content/paint.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

Premul premul(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// Stops are blended premultiplied, so a fade to transparent never darkens.
Premul blend(const Premul& p, const Premul& q, float t) {
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

}  // namespace

Paint::Paint(Color c) : solid_(premul(c)) {}

Paint Paint::linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.a_ = from;
  p.b_ = to;
  const Vec2 d = to - from;
  const float dd = d.x * d.x + d.y * d.y;
  // Coincident ends store 0 instead of dividing by zero, so at() gets t = 0 everywhere and the
  // fill is one flat colour.
  p.invLength2_ = dd > 0 ? 1 / dd : 0;
  p.setStops(stops);
  return p;
}

Paint Paint::radial(Vec2 centre, float radius, std::vector<Stop> stops) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.a_ = centre;
  p.radius_ = std::max(radius, 1e-6f);
  p.setStops(stops);
  return p;
}

Paint Paint::conic(Vec2 centre, float angle, std::vector<Stop> stops) {
  Paint p;
  p.kind_ = Kind::Conic;
  p.a_ = centre;
  p.angle_ = angle;
  p.setStops(stops);
  return p;
}

void Paint::setStops(const std::vector<Stop>& stops) {
  stops_.clear();
  for (const Stop& s : stops) stops_.push_back({s.t, premul(s.color)});
}

// Stops must be in ascending order of t, since nothing sorts them. Beyond the first and last stop
// the end colours hold, and two stops sharing a t make a hard step. With stops at 0.6 and 1, t =
// 0.8 blends them half and half.
Premul Paint::sample(float t) const {
  if (stops_.empty()) return {};
  if (t <= stops_.front().t) return stops_.front().c;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].t) {
      const float span = stops_[i].t - stops_[i - 1].t;
      return blend(stops_[i - 1].c, stops_[i].c, span > 0 ? (t - stops_[i - 1].t) / span : 1.f);
    }
  }
  return stops_.back().c;
}

Premul Paint::at(Vec2 p) const {
  switch (kind_) {
    case Kind::Solid: return solid_;
    case Kind::Linear: {
      const Vec2 d = b_ - a_, w = p - a_;
      return sample((w.x * d.x + w.y * d.y) * invLength2_);
    }
    case Kind::Radial: return sample((p - a_).length() / radius_);
    case Kind::Conic: {
      float t = (std::atan2(p.y - a_.y, p.x - a_.x) - angle_) / (2 * eng::kPi);
      // Wraps the turn into 0..1: a point straight right of the centre with angle_ at a quarter
      // turn gives -0.25, which becomes 0.75.
      t -= std::floor(t);
      return sample(t);
    }
  }
  return {};
}

Color mix(Color a, Color b, float t) {
  return {eng::lerp(a.r, b.r, t), eng::lerp(a.g, b.g, t), eng::lerp(a.b, b.b, t), eng::lerp(a.a, b.a, t)};
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// White takes c's own alpha before mixing, so the opacity does not change.
Color lighter(Color c, float amount) { return mix(c, withAlpha(Color::white(), c.a), amount); }

Color darker(Color c, float amount) { return mix(c, withAlpha(Color::black(), c.a), amount); }

Color hsv(float hue, float sat, float val, float alpha) {
  hue -= std::floor(hue);
  const float h = hue * 6;
  // A tiny negative hue can round to exactly 1 after the wrap, making h = 6; the remainder folds
  // that back to sector 0. Hue 0.25 gives h = 1.5, so sector 1 with f = 0.5.
  const int sector = int(h) % 6;
  const float f = h - std::floor(h);
  const float p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
  switch (sector) {
    case 0: return {val, t, p, alpha};
    case 1: return {q, val, p, alpha};
    case 2: return {p, val, t, alpha};
    case 3: return {p, q, val, alpha};
    case 4: return {t, p, val, alpha};
    default: return {val, p, q, alpha};
  }
}

}  // namespace content
