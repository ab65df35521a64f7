#include "content/canvas.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Coverage of a pixel by an edge at signed distance d (in pixels) from its centre.
float edgeCoverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

uint32_t toByte(float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

Canvas::Canvas(int width, int height, float unit)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), unit_(unit > 0 ? unit : 1),
      pixels_(size_t(width_) * size_t(height_)) {}

template <class Coverage>
void Canvas::paint(Box box, Coverage coverage, const Paint& p, float opacity, Blend b) {
  const int x0 = std::max(0, int(std::floor(box.x0 * unit_)) - 1);
  const int y0 = std::max(0, int(std::floor(box.y0 * unit_)) - 1);
  const int x1 = std::min(width_, int(std::ceil(box.x1 * unit_)) + 1);
  const int y1 = std::min(height_, int(std::ceil(box.y1 * unit_)) + 1);
  const float inv = 1.f / unit_;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const size_t i = size_t(y) * size_t(width_) + size_t(x);
      float cov = opacity;
      if (!clip_.empty()) cov *= clip_[i];
      if (cov <= 0) continue;
      const Vec2 q{(float(x) + 0.5f) * inv, (float(y) + 0.5f) * inv};
      cov *= coverage(q);
      if (cov <= 0) continue;
      composite(pixels_[i], p.at(q), cov, b);
    }
  }
}

void Canvas::composite(Premul& d, Premul s, float cov, Blend b) const {
  s = {s.r * cov, s.g * cov, s.b * cov, s.a * cov};
  switch (b) {
    case Blend::Over: {
      const float k = 1 - s.a;
      d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
      break;
    }
    case Blend::Add:
      // Light adds colour and as much opacity as it brings, so a glow on nothing still shows.
      d = {std::min(1.f, d.r + s.r), std::min(1.f, d.g + s.g), std::min(1.f, d.b + s.b), std::min(1.f, d.a + s.a)};
      d.r = std::min(d.r, d.a), d.g = std::min(d.g, d.a), d.b = std::min(d.b, d.a);
      break;
    case Blend::Atop: {
      const float k = 1 - s.a;
      d = {s.r * d.a + d.r * k, s.g * d.a + d.g * k, s.b * d.a + d.b * k, d.a};
      break;
    }
    case Blend::Erase: {
      const float k = 1 - s.a;
      d = {d.r * k, d.g * k, d.b * k, d.a * k};
      break;
    }
  }
}

void Canvas::fill(const Shape& s, const Paint& p, float opacity, Blend b) {
  const float u = unit_;
  paint(s.bounds(), [&](Vec2 q) { return edgeCoverage(s.distance(q) * u); }, p, opacity, b);
}

void Canvas::fillAll(const Paint& p, float opacity, Blend b) {
  paint({0, 0, w(), h()}, [](Vec2) { return 1.f; }, p, opacity, b);
}

void Canvas::stroke(const Shape& s, float width, const Paint& p, float opacity, Blend b) {
  const float u = unit_, half = width / 2;
  paint(s.bounds().grown(half), [&](Vec2 q) { return edgeCoverage((std::fabs(s.distance(q)) - half) * u); }, p,
        opacity, b);
}

void Canvas::glow(const Shape& s, float radius, const Paint& p, float opacity, Blend b) {
  const float u = unit_, r = std::max(radius, 1e-4f);
  paint(
      s.bounds().grown(r),
      [&](Vec2 q) {
        const float d = s.distance(q);
        if (d <= 0) return 1.f;
        const float f = std::max(0.f, 1 - d / r);
        return std::max(f * f, edgeCoverage(d * u));
      },
      p, opacity, b);
}

void Canvas::halo(const Shape& s, float radius, const Paint& p, float opacity, Blend b) {
  const float r = std::max(radius, 1e-4f);
  paint(
      s.bounds().grown(r),
      [&](Vec2 q) {
        const float f = std::max(0.f, 1 - std::fabs(s.distance(q)) / r);
        return f * f;
      },
      p, opacity, b);
}

void Canvas::clip(const Shape& s) {
  clip_.assign(pixels_.size(), 0.f);
  const Box box = s.bounds();
  const int x0 = std::max(0, int(std::floor(box.x0 * unit_)) - 1);
  const int y0 = std::max(0, int(std::floor(box.y0 * unit_)) - 1);
  const int x1 = std::min(width_, int(std::ceil(box.x1 * unit_)) + 1);
  const int y1 = std::min(height_, int(std::ceil(box.y1 * unit_)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      clip_[size_t(y) * size_t(width_) + size_t(x)] =
          edgeCoverage(s.distance({(float(x) + 0.5f) / unit_, (float(y) + 0.5f) / unit_}) * unit_);
}

void Canvas::unclip() { clip_.clear(); }

eng::Image Canvas::image() const {
  eng::Image img(width_, height_);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Premul& p = pixels_[i];
    if (p.a <= 0.5f / 255.f) continue;
    const float inv = 1.f / p.a;
    img.pixels[i] = toByte(p.a) << 24 | toByte(p.r * inv) << 16 | toByte(p.g * inv) << 8 | toByte(p.b * inv);
  }
  return img;
}

}  // namespace content
