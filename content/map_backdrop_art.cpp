// The ground under each world map and the two layers that drift over it at their own speeds.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/lcg.h"
#include "content/map_art.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// The light of a backdrop variant: 0 morning (warm, bright), 1 day, 2 evening (cool, dimmer).
Color lit(Color c, int variant) {
  switch (variant) {
    case 0: return mix(c, Color::rgb8(255, 236, 190), 0.12f);
    case 2: return mix(c, Color::rgb8(60, 50, 120), 0.16f);
    default: return c;
  }
}

// Paints `shape(y)` three times, a picture's height apart, so that what leaves the top comes back at the bottom.
void wrapped(Canvas& c, float y, const std::function<void(float)>& paint) {
  for (float dy : {-c.h(), 0.f, c.h()}) paint(y + dy);
}

// A soft clump of circles, the look of bushes, clouds and snow drifts.
Shape clump(Lcg& rng, Vec2 centre, float size, int puffs) {
  Shape all = Shape::circle(centre, size * 0.55f);
  for (int i = 0; i < puffs; ++i) {
    Vec2 at = centre + Vec2{rng.signedUnit() * size * 0.8f, rng.signedUnit() * size * 0.4f};
    all = Shape::unite(all, Shape::circle(at, size * rng.range(0.3f, 0.55f)));
  }
  return all;
}

void paintGround(Canvas& c, const MapTheme& t, int variant) {
  const float W = c.w(), H = c.h();
  const Color light = lit(t.groundLight, variant), dark = lit(t.groundDark, variant), edge = lit(t.groundEdge, variant);
  c.fillAll(Paint::linear({0, 0}, {0, H}, {{0, mix(light, dark, 0.35f)}, {0.5f, light}, {1, mix(light, dark, 0.5f)}}));
  // Darker towards the sides, so the path in the middle stands out.
  for (float side : {0.f, W}) {
    const Vec2 o{side, H / 2};
    c.fill(Shape::ellipse(o, W * 0.42f, H * 0.75f),
           Paint::radial(o, W * 0.42f, {{0, withAlpha(edge, 0.75f)}, {0.6f, withAlpha(dark, 0.35f)}, {1, withAlpha(dark, 0)}}));
  }
  Lcg rng(uint32_t(101 + variant));
  for (int i = 0; i < 9; ++i) {
    const Vec2 o{rng.unit() * W, rng.unit() * H};
    const float r = W * rng.range(0.12f, 0.3f);
    const Color tone = rng.unit() < 0.5f ? light : dark;
    c.fill(Shape::circle(o, r), Paint::radial(o, r, {{0, withAlpha(tone, 0.35f)}, {1, withAlpha(tone, 0)}}));
  }
}

// Small marks scattered over the far layer: flowers, sand ripples, sparkles of frost, cracks of lava, stars.
void paintFarMarks(Canvas& c, int world, const MapTheme& t, Lcg& rng) {
  const float W = c.w(), H = c.h();
  const int count = int(60 * H);
  for (int i = 0; i < count; ++i) {
    const Vec2 p{rng.unit() * W, rng.unit() * H};
    const float s = rng.range(0.006f, 0.014f), shade = rng.unit();
    wrapped(c, p.y, [&](float y) {
      const Vec2 at{p.x, y};
      switch (world) {
        case 1: c.fill(Shape::circle(at, s), shade < 0.5f ? Color::rgb8(255, 250, 230) : Color::rgb8(255, 214, 90), 0.8f); break;
        case 2: c.fill(Shape::arc(at, s * 5, kPi * 1.15f, kPi * 1.85f, 0.004f), t.patchDark, 0.35f); break;
        case 3: paintTwinkle(c, at, s * 2.2f, Color::white(), 0.7f); break;
        case 4: c.fill(Shape::polyline({at, at + Vec2{s * 3, s * 2}, at + Vec2{s * 4, s * 5}}, 0.004f), t.patchLight, 0.55f); break;
        default: c.glow(Shape::circle(at, s * 0.4f), s * 1.5f, Color::rgb8(230, 230, 255), 0.4f + 0.5f * shade); break;
      }
    });
  }
}

void paintFarLayer(Canvas& c, int world, const MapTheme& t) {
  const float W = c.w(), H = c.h();
  Lcg rng(uint32_t(world * 7919));
  const int patches = int(6 * H);
  for (int i = 0; i < patches; ++i) {
    const Vec2 p{rng.unit() * W, rng.unit() * H};
    const float rx = W * rng.range(0.1f, 0.24f), ry = rx * rng.range(0.45f, 0.8f);
    const Color tone = i % 2 ? t.patchLight : t.patchDark;
    const float opacity = world == 5 ? 0.18f : 0.22f;
    wrapped(c, p.y, [&](float y) {
      const Vec2 o{p.x, y};
      c.fill(Shape::ellipse(o, rx, ry), Paint::radial(o, rx, {{0, withAlpha(tone, opacity)}, {1, withAlpha(tone, 0)}}));
    });
  }
  paintFarMarks(c, world, t, rng);
}

// The outline of what stands at `at` along a side of the near layer.
Shape sidePieceShape(int world, Lcg& rng, Vec2 at, float size) {
  switch (world) {
    case 1: return clump(rng, at, size, 5);
    case 2: {
      std::vector<Vec2> pts = regularPolygon(at, size * 0.8f, 6, rng.unit());
      for (Vec2& p : pts) p = p + Vec2{rng.signedUnit() * size * 0.2f, rng.signedUnit() * size * 0.2f};
      return Shape::polygon(pts);
    }
    case 3: return Shape::polygon({{at.x, at.y - size}, {at.x + size * 0.55f, at.y + size * 0.6f}, {at.x - size * 0.55f, at.y + size * 0.6f}});
    case 4: return clump(rng, at, size * 0.8f, 3);
    default: return clump(rng, at, size, 6);
  }
}

// How far a piece's paint goes past its outline across: its shadow, or its glow.
float sidePieceSpill(int world, float size) {
  switch (world) {
    case 2:
    case 3: return size * 0.1f;
    case 4: return size * 0.25f;
    default: return 0;
  }
}

// What stands along the sides of the near layer.
void paintSidePiece(Canvas& c, int world, const MapTheme& t, Lcg& rng, Vec2 at, float size) {
  const Shape shape = sidePieceShape(world, rng, at, size);
  switch (world) {
    case 1: {
      const Shape& bush = shape;
      c.fill(bush.moved({0, size * 0.12f}), Color::rgb8(20, 60, 30), 0.35f);
      c.fill(bush, Paint::linear({0, at.y - size}, {0, at.y + size}, {{0, Color::rgb8(90, 170, 70)}, {1, Color::rgb8(30, 100, 44)}}));
      break;
    }
    case 2: {
      const Shape& rock = shape;
      c.fill(rock.moved({size * 0.1f, size * 0.15f}), Color::rgb8(90, 40, 20), 0.3f);
      c.fill(rock, Paint::linear({at.x - size, at.y - size}, {at.x + size, at.y + size},
                                 {{0, Color::rgb8(230, 150, 90)}, {1, Color::rgb8(150, 76, 40)}}));
      break;
    }
    case 3: {
      const Shape& pine = shape;
      c.fill(pine.moved({size * 0.1f, size * 0.12f}), Color::rgb8(40, 60, 100), 0.25f);
      c.fill(pine, Paint::linear({0, at.y - size}, {0, at.y + size}, {{0, Color::rgb8(60, 120, 110)}, {1, Color::rgb8(20, 70, 70)}}));
      c.fill(Shape::polygon({{at.x, at.y - size}, {at.x + size * 0.25f, at.y - size * 0.3f}, {at.x - size * 0.25f, at.y - size * 0.3f}}), Color::white(), 0.9f);
      break;
    }
    case 4: {
      const Shape& rock = shape;
      c.glow(rock, size * 0.25f, t.patchLight, 0.35f);
      c.fill(rock, Paint::linear({0, at.y - size}, {0, at.y + size}, {{0, Color::rgb8(80, 60, 70)}, {1, Color::rgb8(26, 16, 24)}}));
      break;
    }
    default: {
      const Shape& cloud = shape;
      c.fill(cloud, Paint::linear({0, at.y - size}, {0, at.y + size}, {{0, Color::rgb8(250, 240, 255)}, {1, Color::rgb8(170, 150, 230)}}), 0.85f);
      break;
    }
  }
}

struct SidePiece {
  bool left;
  float x, y, size;  // x as a share of the width; y and size in canvas units
};

// The near layer's pieces, alternately on the left and the right, for a layer of W x H units.
std::vector<SidePiece> sidePieces(int world, float W, float H) {
  Lcg rng(uint32_t(world * 104729 + 17));
  std::vector<SidePiece> pieces;
  const int count = int(7 * H);
  for (int i = 0; i < count; ++i) {
    const bool left = i % 2 == 0;
    const float x = left ? rng.range(-0.05f, 0.12f) : rng.range(0.88f, 1.05f);
    const float y = rng.unit() * H, size = W * rng.range(0.06f, 0.11f);
    pieces.push_back({left, x, y, size});
  }
  return pieces;
}

void paintNearLayer(Canvas& c, int world, const MapTheme& t) {
  const float W = c.w(), H = c.h();
  const std::vector<SidePiece> pieces = sidePieces(world, W, H);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const SidePiece& p = pieces[i];
    wrapped(c, p.y, [&](float yy) {
      Lcg shape(uint32_t(i * 31 + size_t(world)));  // each copy the same shape
      paintSidePiece(c, world, t, shape, {p.x * W, yy}, p.size);
    });
  }
}

}  // namespace

eng::Image drawMapBackdrop(int world, int variant, int w, int h) { return drawMapBackdrop(world, variant, w, h, {0, 0, w, h}); }

eng::Image drawMapLayer(int world, MapLayer layer, int w, int h) { return drawMapLayer(world, layer, w, h, {0, 0, w, h}); }

eng::Image drawMapBackdrop(int world, int variant, int w, int h, PixelArea part) {
  if (w <= 0 || h <= 0) return {};
  const MapTheme& t = mapTheme(world);
  return Canvas::paintPart(w, h, float(w), part, [&](Canvas& c) { paintGround(c, t, variant); });
}

eng::Image drawMapLayer(int world, MapLayer layer, int w, int h, PixelArea part) {
  if (w <= 0 || h <= 0) return {};
  const MapTheme& t = mapTheme(world);
  return Canvas::paintPart(w, h, float(w), part, [&](Canvas& c) {
    if (layer == MapLayer::Far) paintFarLayer(c, world, t);
    else paintNearLayer(c, world, t);
  });
}

SideReach nearLayerReach(int world, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  const float W = 1, H = float(h) / float(w);  // the canvas unit is the layer's width
  float left = 0, right = 0;
  const std::vector<SidePiece> pieces = sidePieces(world, W, H);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const SidePiece& p = pieces[i];
    Lcg rng(uint32_t(i * 31 + size_t(world)));  // as it is painted
    const Box box = sidePieceShape(world, rng, {p.x * W, p.y}, p.size).bounds().grown(sidePieceSpill(world, p.size));
    if (p.left) left = std::max(left, box.x1);
    else right = std::max(right, W - box.x0);
  }
  // A pixel more for the edges' smoothing.
  auto pixels = [w](float share) { return std::clamp(int(std::ceil(share * float(w))) + 1, 0, w); };
  return {pixels(left), pixels(right)};
}

}  // namespace content
