/*
 * Rasterizes shapes into a premultiplied float buffer. The drawing calls choose a bounding box and
 * a Profile, and paint() hands them to cover(), which turns signed distances into coverage per
 * pixel. Each covered pixel is scaled by opacity and the clip mask, then blended by composite().
 * The buffer may hold just a window of a larger picture, while coordinates and size stay those of
 * the whole picture. paintPart() relies on this: it runs the same callback once per band, so that
 * callback must draw the same things each time. copyInto() finally converts to packed
 * straight-alpha pixels.
 */
#include "content/canvas.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Coverage of a pixel by an edge at signed distance d (in pixels) from its centre.
float edgeCoverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// Adding 0.5 before truncating rounds to nearest: 0.5 becomes 128. The clamp also absorbs values
// that rounding pushed just above 1.
uint32_t toByte(float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

Canvas::Canvas(int width, int height, float unit) : Canvas(width, height, unit, {0, 0, width, height}) {}

// Members initialize in declaration order, so the window's origin is clamped before the extent
// that depends on it, and pixels_ comes after both counts. A unit of zero or less becomes 1, which
// keeps the divisions by unit_ valid.
Canvas::Canvas(int width, int height, float unit, PixelArea kept)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      firstRow_(std::clamp(kept.y, 0, height_)), rows_(std::clamp(kept.height, 0, height_ - firstRow_)),
      firstCol_(std::clamp(kept.x, 0, width_)), cols_(std::clamp(kept.width, 0, width_ - firstCol_)),
      unit_(unit > 0 ? unit : 1), pixels_(size_t(cols_) * size_t(rows_)) {}

eng::Image Canvas::paintInBands(int width, int height, float unit, const std::function<void(Canvas&)>& paint) {
  return paintPart(width, height, unit, {0, 0, width, height}, paint);
}

eng::Image Canvas::paintPart(int width, int height, float unit, PixelArea part,
                             const std::function<void(Canvas&)>& paint) {
  constexpr int kBandRows = 100;
  width = std::max(width, 0), height = std::max(height, 0);
  // The far edges are taken before the origin is clamped, so a part hanging off the left shrinks:
  // x = -10 with width 30 gives x1 = 20, then x = 0 and width 20.
  const int x1 = std::clamp(part.x + std::max(part.width, 0), 0, width);
  const int y1 = std::clamp(part.y + std::max(part.height, 0), 0, height);
  part.x = std::clamp(part.x, 0, width), part.y = std::clamp(part.y, 0, height);
  part.width = std::max(0, x1 - part.x), part.height = std::max(0, y1 - part.y);
  eng::Image out(part.width, part.height);
  // 250 rows are painted as bands of 100, 100 and 50. Each band gets the full picture size, so
  // w(), h() and all coordinates agree between bands.
  for (int first = part.y; first < part.y + part.height; first += kBandRows) {
    Canvas band(width, height, unit, {part.x, first, part.width, std::min(kBandRows, part.y + part.height - first)});
    paint(band);
    band.copyInto(out, part);
  }
  return out;
}

// Walks the pixels of `box` in small tiles. A tile whose centre lies far enough from the edge has
// the same coverage everywhere (distances change by at most one pixel per pixel), so most pixels of
// a large shape cost no distance evaluation at all.
template <class Visit>
void Canvas::cover(Box box, const Shape* shape, Profile profile, Visit visit) const {
  constexpr int kTile = 4;
  // A pixel is touched when its centre lies less than half a pixel outside the box.
  const int x0 = std::max(firstCol_, int(std::floor(box.x0 * unit_)));
  const int y0 = std::max(firstRow_, int(std::floor(box.y0 * unit_)));
  const int x1 = std::min(firstCol_ + cols_, int(std::ceil(box.x1 * unit_)));
  const int y1 = std::min(firstRow_ + rows_, int(std::ceil(box.y1 * unit_)));
  const float inv = 1.f / unit_;
  // The tile shortcut needs a distance that changes no faster than position does; for other shapes
  // each pixel is evaluated on its own.
  const bool tiles = shape == nullptr || shape->isLipschitz();
  for (int ty = y0; ty < y1; ty += kTile) {
    for (int tx = x0; tx < x1; tx += kTile) {
      const int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
      // -1 means not uniform: coverage must be worked out per pixel.
      float uniform = -1;
      if (shape == nullptr) {
        uniform = 1;
      } else if (tiles) {
        const Vec2 c{0.5f * float(tx + ex) * inv, 0.5f * float(ty + ey) * inv};
        const float d = shape->distance(c) * unit_;
        // Half the tile's diagonal plus half a pixel of margin: 3.33 for a full 4 x 4 tile, so a
        // fill skips the per-pixel work once the centre is about 3.83 pixels from the edge.
        const float reach = 0.5f * std::hypot(float(ex - tx), float(ey - ty)) + 0.5f;
        if (!profile.uniform(d - reach, d + reach, uniform)) uniform = -1;
      }
      if (uniform == 0) continue;
      for (int y = ty; y < ey; ++y)
        for (int x = tx; x < ex; ++x) {
          const Vec2 q{(float(x) + 0.5f) * inv, (float(y) + 0.5f) * inv};
          const float cov = uniform >= 0 ? uniform : profile.coverage(shape->distance(q) * unit_);
          // The index counts from the kept window's first row and column, not the picture's. clip_
          // uses the same index.
          if (cov > 0) visit(size_t(y - firstRow_) * size_t(cols_) + size_t(x - firstCol_), q, cov);
        }
    }
  }
}

void Canvas::paint(Box box, const Shape* shape, Profile profile, const Paint& p, float opacity, Blend b) {
  cover(box, shape, profile, [&](size_t i, Vec2 q, float cov) {
    cov *= opacity;
    if (!clip_.empty()) cov *= clip_[i];
    if (cov > 0) composite(pixels_[i], p.at(q), cov, b);
  });
}

// Both pixels are premultiplied, so coverage scales all four source channels. For Over, opaque red
// at coverage 0.5 on opaque white gives (0.5 + 0.5, 0.5, 0.5, 1).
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
      // Premultiplied colour must not exceed alpha, or the division in copyInto() would give
      // channels above 1.
      d.r = std::min(d.r, d.a), d.g = std::min(d.g, d.a), d.b = std::min(d.b, d.a);
      break;
    case Blend::Atop: {
      const float k = 1 - s.a;
      // Source colour is weighted by the alpha already there, so an empty pixel stays empty.
      d = {s.r * d.a + d.r * k, s.g * d.a + d.g * k, s.b * d.a + d.b * k, d.a};
      break;
    }
    case Blend::Erase: {
      const float k = 1 - s.a;
      // Just the source's alpha matters here; its colour is ignored.
      d = {d.r * k, d.g * k, d.b * k, d.a * k};
      break;
    }
  }
}

float Profile::coverage(float d) const {
  switch (kind) {
    case Kind::Fill: return edgeCoverage(d);
    // Folding the distance with fabs makes a band around the edge: with size 1, coverage is 0.5 at
    // d = 1 and d = -1.
    case Kind::Stroke: return edgeCoverage(std::fabs(d) - size);
    case Kind::Glow: {
      if (d <= 0) return 1;
      const float f = std::max(0.f, 1 - d / size);
      // Squared falloff: with size 10, d = 5 gives 0.25. Taking the maximum with the edge coverage
      // keeps the outline anti-aliased when the radius is under a pixel.
      return std::max(f * f, edgeCoverage(d));
    }
    case Kind::Halo: {
      const float f = std::max(0.f, 1 - std::fabs(d) / size);
      return f * f;
    }
  }
  return 0;
}

// False means that no single value is guaranteed, and the caller then evaluates each pixel. The
// limits must match coverage(), or tiles would show as blocks.
bool Profile::uniform(float lo, float hi, float& value) const {
  switch (kind) {
    case Kind::Fill:
      if (hi <= -0.5f) return value = 1, true;
      if (lo >= 0.5f) return value = 0, true;
      return false;
    case Kind::Stroke:
      if (lo >= size + 0.5f || hi <= -size - 0.5f) return value = 0, true;
      // With size 3, full coverage spans -2.5..2.5. Below size 0.5 no interval passes, since such
      // a thin line never covers a pixel fully.
      if (lo >= 0.5f - size && hi <= size - 0.5f) return value = 1, true;
      return false;
    case Kind::Glow:
      if (hi <= 0) return value = 1, true;
      // A glow narrower than half a pixel still has edge coverage out to 0.5.
      if (lo >= std::max(size, 0.5f)) return value = 0, true;
      return false;
    case Kind::Halo:
      if (lo >= size || hi <= -size) return value = 0, true;
      return false;
  }
  return false;
}

void Canvas::fill(const Shape& s, const Paint& p, float opacity, Blend b) {
  paint(s.bounds(), &s, {Profile::Kind::Fill, 0}, p, opacity, b);
}

void Canvas::fillAll(const Paint& p, float opacity, Blend b) { paint({0, 0, w(), h()}, nullptr, {}, p, opacity, b); }

void Canvas::stroke(const Shape& s, float width, const Paint& p, float opacity, Blend b) {
  // The box grows in canvas units, while the profile's size is in pixels: a width of 0.02 at 100
  // pixels per unit gives size 1.
  paint(s.bounds().grown(width / 2), &s, {Profile::Kind::Stroke, width / 2 * unit_}, p, opacity, b);
}

void Canvas::glow(const Shape& s, float radius, const Paint& p, float opacity, Blend b) {
  // The profile divides by its size, so the radius must stay above zero.
  const float r = std::max(radius, 1e-4f);
  paint(s.bounds().grown(r), &s, {Profile::Kind::Glow, r * unit_}, p, opacity, b);
}

void Canvas::halo(const Shape& s, float radius, const Paint& p, float opacity, Blend b) {
  const float r = std::max(radius, 1e-4f);
  paint(s.bounds().grown(r), &s, {Profile::Kind::Halo, r * unit_}, p, opacity, b);
}

// Replaces an earlier clip rather than intersecting with it, because cover() does not consult
// clip_. Pixels the shape misses keep the 0 from assign().
void Canvas::clip(const Shape& s) {
  clip_.assign(pixels_.size(), 0.f);
  cover(s.bounds(), &s, {Profile::Kind::Fill, 0}, [&](size_t i, Vec2, float cov) { clip_[i] = cov; });
}

void Canvas::unclip() { clip_.clear(); }

eng::Image Canvas::image() const {
  eng::Image img(width_, height_);
  copyInto(img, {0, 0, width_, height_});
  return img;
}

// The kept window must lie inside `part`, and `out` must have its size, as the target index is not
// checked.
void Canvas::copyInto(eng::Image& out, PixelArea part) const {
  for (int row = 0; row < rows_; ++row) {
    const size_t from = size_t(row) * size_t(cols_);
    const size_t to = size_t(firstRow_ + row - part.y) * size_t(out.width) + size_t(firstCol_ - part.x);
    for (int col = 0; col < cols_; ++col) {
      const Premul& p = pixels_[from + size_t(col)];
      // Nearly transparent pixels leave `out` untouched, which also avoids dividing by a zero
      // alpha.
      if (p.a <= 0.5f / 255.f) continue;
      const float inv = 1.f / p.a;
      out.pixels[to + size_t(col)] =
          toByte(p.a) << 24 | toByte(p.r * inv) << 16 | toByte(p.g * inv) << 8 | toByte(p.b * inv);
    }
  }
}

}  // namespace content
