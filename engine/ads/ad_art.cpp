/*
 * Paints the sprites that ads are built from on the CPU, using signed distance functions measured
 * in pixels. A sprite function turns its design size into pixels for the current window, makes a
 * name from that size and other inputs, and gives cached() a closure that does the painting. A
 * name already registered returns the existing sprite; otherwise the closure is stored and run
 * later, which is why it captures by value. When it runs, it layers fills and soft shadows on a
 * Raster and moves the finished image out.
 */
#include "engine/ads/ad_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas_fit.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/world.h"

namespace eng::ads::art {
namespace {

struct Point {
  float x, y;
};

float len(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distances in pixels: negative inside.
float roundBox(float px, float py, float cx, float cy, float hw, float hh, float r) {
  // A radius above half the shorter side would break the formula, so it is cut down: 30 on a box
  // with half sizes 50 and 10 becomes 10, a pill.
  r = std::min({r, hw, hh});
  // Symmetry folds the point into one quadrant, measured from the centre of the corner's arc. For
  // half sizes 50 and 20 with r = 10, a point 60 to the right of the centre gives q = (20, -10)
  // and a distance of 20 - 10 = 10.
  float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
  return len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

float circle(float px, float py, float cx, float cy, float r) { return len(px - cx, py - cy) - r; }

float segment(float px, float py, Point a, Point b, float halfWidth) {
  float pax = px - a.x, pay = py - a.y, bax = b.x - a.x, bay = b.y - a.y;
  // The nearest point on the line, as a fraction from a to b. Clamping it to the ends is what
  // makes the caps round. a and b must differ, or this divides zero by zero.
  float h = clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
  return len(pax - bax * h, pay - bay * h) - halfWidth;
}

float polygon(float px, float py, const std::vector<Point>& v) {
  // d stays a squared distance until the return, so just one root is taken. The list needs at
  // least one point, and neighbouring points must differ because each edge is divided by its
  // squared length.
  float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = px - v[i].x, wy = py - v[i].y;
    float h = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // Counts the edges crossed by a ray going right from the point; each crossing flips the sign,
    // so an odd count means inside, whichever way the points wind. Testing >= at one end and < at
    // the other keeps a corner shared by two edges from being counted twice.
    bool up = py >= v[i].y, below = py < v[j].y, left = ex * wy > ey * wx;
    if ((up && below && left) || (!up && !below && !left)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

Color mix(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// The white mixed in has the colour's own alpha, so only the brightness changes.
Color lighter(Color c, float amount) { return mix(c, Color{1, 1, 1, c.a}, amount); }
Color darker(Color c, float amount) { return mix(c, Color{0, 0, 0, c.a}, amount); }

// A picture that shapes are painted over, one after the other. It is kept as the finished 8-bit picture
// (straight alpha, blended in floats): a float work copy of a card-sized picture would cost four times its
// size while it is drawn.
class Raster {
 public:
  Raster(int w, int h) : out_(w, h) {}
  int w() const { return out_.width; }
  int h() const { return out_.height; }

  // Paints shade(x, y) where sdf(x, y) < 0, the edge smoothed over one pixel.
  template <class Sdf, class Shade>
  void fill(Sdf sdf, Shade shade) {
    // An edge through the pixel's centre gives half coverage; half a pixel further in is full,
    // half a pixel further out is none.
    paint([&](float x, float y) { return clamp01(0.5f - sdf(x, y)); }, shade);
  }
  // Full inside, fading to nothing `radius` pixels outside: soft shadows.
  template <class Sdf>
  void soft(Sdf sdf, float radius, Color c) {
    paint(
        [&](float x, float y) {
          float t = clamp01(sdf(x, y) / radius);
          // Squaring makes the shadow drop quickly and then trail off: halfway through the radius
          // a quarter is left. Inside the shape t clamps to 0, which gives full strength.
          return (1 - t) * (1 - t);
        },
        [&](float, float) { return c; });
  }

  // Gives the pixels away instead of copying them, so it has to be the last call on a Raster.
  Image image() { return std::move(out_); }

 private:
  static float channel(uint32_t argb, int shift) { return float((argb >> shift) & 0xFF) / 255.f; }
  static uint32_t byte(float v) { return uint32_t(std::lround(clamp01(v) * 255.f)); }

  // Source over destination.
  static uint32_t over(uint32_t dst, Color c, float a) {
    // da is the part of the old pixel that still shows, na the resulting alpha. Half-covering
    // white over opaque black gives na = 1 and channels of 128.
    float da = channel(dst, 24) * (1 - a), na = a + da;
    // Nothing on either side: returning early avoids the division by zero below.
    if (na <= 0) return 0;
    auto blend = [&](float src, int shift) { return (src * a + channel(dst, shift) * da) / na; };
    return byte(na) << 24 | byte(blend(c.r, 16)) << 16 | byte(blend(c.g, 8)) << 8 | byte(blend(c.b, 0));
  }

  template <class Coverage, class Shade>
  void paint(Coverage coverage, Shade shade) {
    for (int y = 0; y < h(); ++y)
      for (int x = 0; x < w(); ++x) {
        // Samples at the pixel's centre, so a box from 0 to w covers its outermost pixels fully.
        float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
        float cov = coverage(cx, cy);
        // Saves the shading and blending, but the distance is still worked out for each pixel of
        // the picture in every layer.
        if (cov <= 0) continue;
        Color c = shade(cx, cy);
        uint32_t& d = out_.pixels[size_t(y) * size_t(w()) + size_t(x)];
        d = over(d, c, c.a * cov);
      }
  }

  Image out_;
};

// Pixels per design unit: the window's, so the pictures stay crisp on large windows.
float pixelScale() {
  World* world = World::current();
  // Without a current world the design size is used as it is.
  float s = world ? CanvasFit::forScreen(world->screenSize()).scale : 1.f;
  // Small windows still get pictures at design size, and very large ones stop at four times that,
  // which bounds the memory.
  return std::clamp(s, 1.f, 4.f);
}

int pixels(float design) { return std::max(1, int(std::lround(design * pixelScale()))); }

std::string key(Color c) {
  // Rounds like the Raster does, so colours that paint alike share a key: red at half alpha
  // becomes ff000080.
  auto byte = [](float v) { return int(std::lround(clamp01(v) * 255.f)); };
  return eng::format("{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Drawn when first shown, and drawn again if a big one was let go while out of sight: `draw` keeps copies
// of what it needs.
template <class Draw>
Sprite cached(const std::string& name, int w, int h, Draw draw) {
  // A match is decided by name alone; w, h and draw are then ignored. Whatever tells two pictures
  // apart has to be in the name.
  if (Sprite s = SpriteRegistry::find(name)) return s;
  return SpriteRegistry::addLazy(w, h, std::move(draw), name);
}

std::vector<Point> starPoints(float cx, float cy, float outer, float inner) {
  std::vector<Point> v;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, as y grows downward, and goes round in steps of 36 degrees; even points
    // are tips, odd ones notches.
    float a = deg2rad(-90.f + 36.f * float(i));
    float r = i % 2 == 0 ? outer : inner;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return v;
}

std::vector<Point> scaled(std::vector<Point> unit, float s) {
  for (Point& p : unit) p = {p.x * s, p.y * s};
  return unit;
}

// The glyph of an icon `s` pixels across, as a distance function.
std::function<float(float, float)> glyphShape(Glyph glyph, float s) {
  // Outlines are given as fractions of s. The functions returned outlive this call, so they hold
  // their points and s by copy. Taking the min of two distances joins shapes, the max keeps their
  // overlap.
  switch (glyph) {
    case Glyph::Star: {
      auto pts = starPoints(0.5f * s, 0.53f * s, 0.32f * s, 0.14f * s);
      return [pts, s](float x, float y) { return polygon(x, y, pts) - 0.015f * s; };  // softer points
    }
    case Glyph::Leaf:
      // A lens turned 40 degrees, with a stem.
      return [s](float x, float y) {
        float a = deg2rad(40.f), dx = x - 0.5f * s, dy = y - 0.5f * s;
        float rx = dx * std::cos(a) - dy * std::sin(a), ry = dx * std::sin(a) + dy * std::cos(a);
        // Two circles of radius 0.31 s, set 0.15 s to either side, overlap in a lens 0.32 s wide
        // and about 0.54 s tall.
        float lens = std::max(circle(rx, ry, -0.15f * s, 0, 0.31f * s), circle(rx, ry, 0.15f * s, 0, 0.31f * s));
        float stem = segment(x, y, {0.5f * s, 0.5f * s}, {0.27f * s, 0.78f * s}, 0.035f * s);
        return std::min(lens, stem);
      };
    case Glyph::Diamond: {
      auto pts = scaled({{0.5f, 0.2f}, {0.78f, 0.42f}, {0.5f, 0.82f}, {0.22f, 0.42f}}, s);
      return [pts, s](float x, float y) { return polygon(x, y, pts) - 0.01f * s; };
    }
    case Glyph::Crescent:
      return [s](float x, float y) {
        // Negating the second distance turns that circle inside out, so the max cuts it from the
        // first, up and to the right.
        return std::max(circle(x, y, 0.5f * s, 0.5f * s, 0.3f * s), -circle(x, y, 0.62f * s, 0.4f * s, 0.25f * s));
      };
    case Glyph::Bolt: {
      auto pts = scaled({{0.60f, 0.14f}, {0.28f, 0.56f}, {0.47f, 0.56f}, {0.40f, 0.86f}, {0.73f, 0.42f}, {0.54f, 0.42f}}, s);
      return [pts, s](float x, float y) { return polygon(x, y, pts) - 0.01f * s; };
    }
    case Glyph::Drop: {
      auto tip = scaled({{0.5f, 0.16f}, {0.70f, 0.52f}, {0.30f, 0.52f}}, s);
      return [tip, s](float x, float y) {
        return std::min(polygon(x, y, tip), circle(x, y, 0.5f * s, 0.6f * s, 0.22f * s));
      };
    }
  }
  // A value outside the enumerators is far away everywhere, so neither fill nor shadow paints
  // anything.
  return [](float, float) { return 1e9f; };
}

}  // namespace

Color hsv(float hue, float s, float v, float alpha) {
  // Wraps any angle into one turn, then into sectors of 60 degrees. The inner fmod keeps the sign
  // of its input, so 360 is added before the second one: -30 becomes 330, sector 5.5.
  hue = std::fmod(std::fmod(hue, 360.f) + 360.f, 360.f) / 60.f;
  // c is the strongest channel, x the one rising or falling within the sector, and m lifts all
  // three to the right value. Hue 30 at full s and v gives c = 1, x = 0.5, m = 0: orange.
  float c = v * s, x = c * (1 - std::abs(std::fmod(hue, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (int(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, alpha};
}

Sprite gradientBox(Vec2 size, float radius, Color top, Color bottom, Color border, float borderWidth) {
  int w = pixels(size.x), h = pixels(size.y);
  // A plain gradient is a thin strip, stretched smoothly by the renderer: full screens cost nothing.
  if (radius <= 0 && (border.a <= 0 || borderWidth <= 0)) w = 2, h = std::max(2, h / 4);
  // A transparent border counts as width 0, so its layer is skipped and the gradient fills the
  // whole box.
  float r = radius * pixelScale(), bw = border.a > 0 ? borderWidth * pixelScale() : 0;
  // The radius goes in as whole pixels and the border in tenths, so boxes closer than that share a
  // sprite.
  std::string name =
      eng::format("ads.box.{}x{}.r{}.{}.{}.{}.b{}", w, h, int(r), key(top), key(bottom), key(border), int(bw * 10));
  return cached(name, w, h, [=] {
    Raster pic(w, h);
    float cx = float(w) / 2, cy = float(h) / 2;
    if (bw > 0) {
      pic.fill([&](float x, float y) { return roundBox(x, y, cx, cy, cx, cy, r); },
               [&](float, float) { return border; });
    }
    // The smaller radius keeps the border evenly wide round the corners: 12 with a border of 2
    // leaves 10 inside.
    pic.fill([&](float x, float y) { return roundBox(x, y, cx, cy, cx - bw, cy - bw, std::max(0.f, r - bw)); },
             [&](float, float y) { return mix(top, bottom, y / float(h)); });
    return pic.image();
  });
}

Sprite pillButton(Vec2 size, Color base) {
  int w = pixels(size.x), h = pixels(size.y);
  return cached(eng::format("ads.pill.{}x{}.{}", w, h, key(base)), w, h, [=] {
    Raster pic(w, h);
    float lip = float(h) * 0.08f;
    // At a height of 100 the lip is 8 and hh 46: the face covers 0 to 92, and the same pill moved
    // down to 8 to 100 shows below it.
    float hw = float(w) / 2, hh = (float(h) - lip) / 2, r = hh;
    pic.fill([&](float x, float y) { return roundBox(x, y, hw, hh + lip, hw, hh, r); },
             [&](float, float) { return darker(base, 0.35f); });
    pic.fill([&](float x, float y) { return roundBox(x, y, hw, hh, hw, hh, r); },
             [&](float, float y) { return mix(lighter(base, 0.28f), base, y / (2 * hh)); });
    // Gloss over the upper half.
    pic.fill([&](float x, float y) { return roundBox(x, y, hw, hh * 0.55f, hw - hh * 0.35f, hh * 0.4f, hh * 0.4f); },
             [&](float, float y) { return Color{1, 1, 1, 0.24f * (1 - y / hh)}; });
    return pic.image();
  });
}

Sprite closeButton(float size) {
  int s = pixels(size);
  return cached(eng::format("ads.close.{}", s), s, s, [=] {
    Raster pic(s, s);
    // One pixel of room keeps the smoothed edge of the disc inside the picture.
    float c = float(s) / 2, r = c - 1;
    pic.fill([&](float x, float y) { return circle(x, y, c, c, r); }, [](float, float) { return Color{0, 0, 0, 0.6f}; });
    float ring = std::max(0.8f, float(s) * 0.03f);
    // The absolute value measures the distance to the circle's line from either side; taking off
    // half the width turns it into a ring.
    pic.fill([&](float x, float y) { return std::abs(circle(x, y, c, c, r - ring)) - ring / 2; },
             [](float, float) { return Color{1, 1, 1, 0.75f}; });
    float arm = float(s) * 0.2f, half = std::max(1.f, float(s) * 0.05f);
    pic.fill(
        [&](float x, float y) {
          return std::min(segment(x, y, {c - arm, c - arm}, {c + arm, c + arm}, half),
                          segment(x, y, {c - arm, c + arm}, {c + arm, c - arm}, half));
        },
        [](float, float) { return Color::white(); });
    return pic.image();
  });
}

Sprite appIcon(float size, const Creative& creative) {
  int s = pixels(size);
  // Only the size and app name identify an icon, so one app name is taken to mean one hue and
  // glyph.
  return cached(eng::format("ads.icon.{}.{}", s, creative.appName), s, s, [=] {
    Raster pic(s, s);
    float fs = float(s), c = fs / 2, r = fs * 0.22f;
    // The sum may pass 360; hsv() wraps it.
    Color top = hsv(creative.hue, 0.5f, 1.f), bottom = hsv(creative.hue + 18, 0.9f, 0.68f);
    pic.fill([&](float x, float y) { return roundBox(x, y, c, c, c, c, r); },
             [&](float, float y) { return mix(top, bottom, y / fs); });
    // Light from above on the upper part of the tile.
    pic.fill([&](float x, float y) { return roundBox(x, y, c, fs * 0.27f, c - fs * 0.06f, fs * 0.2f, r * 0.8f); },
             [&](float, float y) { return Color{1, 1, 1, 0.22f * (1 - y / (fs * 0.5f))}; });
    auto glyph = glyphShape(creative.glyph, fs);
    float drop = fs * 0.03f;
    // Sampling at y - drop moves the shape down by drop. It goes on before the glyph, which covers
    // all but the shadow's lower rim and soft edge.
    pic.soft([&](float x, float y) { return glyph(x, y - drop); }, fs * 0.05f, withAlpha(darker(bottom, 0.5f), 0.35f));
    pic.fill([&](float x, float y) { return glyph(x, y); },
             [&](float, float y) { return mix(Color::white(), hsv(creative.hue, 0.12f, 0.97f), y / fs); });
    return pic.image();
  });
}

Sprite softDot(float size) {
  int s = pixels(size);
  return cached(eng::format("ads.dot.{}", s), s, s, [=] {
    Raster pic(s, s);
    float c = float(s) / 2;
    // A solid core of a quarter of the radius, then a fade over the other three quarters that
    // reaches zero at the picture's edge: 8 + 24 = 32 for 64 pixels.
    pic.soft([&](float x, float y) { return circle(x, y, c, c, c * 0.25f); }, c * 0.75f, Color::white());
    return pic.image();
  });
}

}  // namespace eng::ads::art
