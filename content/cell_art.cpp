#include "content/cell_art.h"

#include <algorithm>
#include <cmath>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr float kBorderFraction = 0.16f;

// Tile colours from two layers up: the hue walks from violet through rose to amber while the tile
// gets lighter; nothing near the pale blue of ice.
Color layerColor(int layers) {
  const float f = float(std::clamp(layers, 2, 9) - 2) / 7.f;
  return hsv(0.75f + 0.33f * f, 0.62f - 0.1f * f, 0.6f + 0.38f * f);
}

void paintPlainCell(Canvas& c) {
  const Shape tile = Shape::roundRect(0.025f, 0.025f, 0.95f, 0.95f, 0.13f);
  c.fill(tile, Paint::linear({0, 0}, {0, 1}, {{0, Color::rgb8(40, 50, 112, 150)}, {1, Color::rgb8(16, 20, 62, 170)}}));
  c.stroke(tile.grown(-0.012f), 0.02f, Color::rgb8(130, 150, 240), 0.22f);
  c.clip(tile);
  c.fill(Shape::roundRect(0.08f, 0.05f, 0.84f, 0.08f, 0.04f), Color::white(), 0.05f, Blend::Add);
  c.unclip();
}

// Plates are stacked with the lower ones peeking out below: one visible edge per extra layer.
void paintLayeredCell(Canvas& c, int layers) {
  const int plates = std::min(layers, 9);
  const float step = 0.032f, top = 0.025f, side = 0.025f;
  const float faceH = 0.95f - step * float(plates - 1);
  const Color face = layerColor(layers);
  for (int k = plates - 1; k >= 1; --k) {
    const Shape plate = Shape::roundRect(side, top + step * float(k), 1 - 2 * side, faceH, 0.13f);
    const Color edge = darker(face, 0.25f + 0.3f * float(k) / float(plates));
    c.fill(plate, edge);
    c.stroke(plate, 0.012f, darker(face, 0.7f), 0.6f);
  }
  const Shape tile = Shape::roundRect(side, top, 1 - 2 * side, faceH, 0.13f);
  c.fill(tile, Paint::linear({0, top}, {0, top + faceH}, {{0, lighter(face, 0.3f)}, {0.5f, face}, {1, darker(face, 0.15f)}}));
  c.clip(tile);
  c.fill(Shape::roundRect(0.07f, 0.045f, 0.86f, 0.1f, 0.05f), Color::white(), 0.25f, Blend::Add);
  c.fill(Shape::polygon({{0.1f, 0.9f}, {0.9f, 0.1f}, {0.98f, 0.18f}, {0.18f, 0.98f}}), Color::white(), 0.08f, Blend::Add);
  c.unclip();
  c.stroke(tile, 0.018f, darker(face, 0.55f), 0.8f);
  c.stroke(tile.grown(-0.02f), 0.014f, lighter(face, 0.6f), 0.5f);
}

// One chain from a to b: links alternate between seen flat (an oval ring) and seen edge-on (a bar).
void paintChain(Canvas& c, Vec2 a, Vec2 b, int links) {
  const Vec2 d = b - a;
  const float len = d.length(), angle = std::atan2(d.y, d.x);
  const float linkLen = len / float(links);
  for (int i = 0; i < links; ++i) {
    const Vec2 m = a + d * ((float(i) + 0.5f) / float(links));
    if (i % 2 == 0) {
      const Shape ring = Shape::ellipse(m, linkLen * 0.62f, linkLen * 0.36f).rotated(angle, m);
      c.stroke(ring.moved({0.008f, 0.012f}), 0.045f, Color::black(), 0.35f);
      c.stroke(ring, 0.045f, Paint::linear(m - Vec2(0, 0.05f), m + Vec2(0, 0.05f), {{0, Color::white()}, {1, palette::steelDark}}));
      c.stroke(ring, 0.012f, palette::steel, 0.8f);
    } else {
      const Shape bar = Shape::roundRect(m.x - linkLen * 0.6f, m.y - 0.018f, linkLen * 1.2f, 0.036f, 0.018f).rotated(angle, m);
      c.fill(bar.moved({0.008f, 0.012f}), Color::black(), 0.35f);
      c.fill(bar, Paint::linear(m - Vec2(0, 0.03f), m + Vec2(0, 0.03f), {{0, Color::white()}, {1, palette::steelDark}}));
      c.stroke(bar, 0.01f, palette::steelDark, 0.9f);
    }
  }
}

void paintPadlock(Canvas& c) {
  const Shape shackle = Shape::arc({0.5f, 0.47f}, 0.105f, eng::kPi, 2 * eng::kPi, 0.045f);
  const Shape legs = Shape::unite(Shape::roundRect(0.372f, 0.46f, 0.045f, 0.08f, 0.0f),
                                  Shape::roundRect(0.583f, 0.46f, 0.045f, 0.08f, 0.0f));
  const Shape bar = Shape::unite(shackle, legs);
  c.stroke(bar, 0.02f, palette::steelDark);
  c.fill(bar, Paint::linear({0.4f, 0.35f}, {0.6f, 0.55f}, {{0, Color::white()}, {1, palette::steel}}));
  const Shape body = Shape::roundRect(0.32f, 0.52f, 0.36f, 0.28f, 0.06f);
  c.glow(body.moved({0.01f, 0.02f}), 0.04f, Color::black(), 0.4f, Blend::Over);
  c.fill(body, Paint::linear({0, 0.52f}, {0, 0.8f}, {{0, palette::goldLight}, {0.45f, palette::gold}, {1, palette::goldDark}}));
  c.stroke(body, 0.022f, palette::goldDeep);
  c.fill(Shape::roundRect(0.35f, 0.545f, 0.3f, 0.04f, 0.02f), Color::white(), 0.45f, Blend::Add);
  const Shape keyhole = Shape::unite(Shape::circle({0.5f, 0.635f}, 0.032f),
                                     Shape::polygon({{0.49f, 0.64f}, {0.51f, 0.64f}, {0.525f, 0.73f}, {0.475f, 0.73f}}));
  c.fill(keyhole, palette::goldDeep);
}

// The tube's colours from the board edge (0) to its outer edge (1).
std::vector<Stop> borderProfile() {
  return {{0, Color::rgb8(70, 38, 6)},   {0.14f, palette::goldDark}, {0.4f, palette::goldLight},
          {0.6f, palette::gold},         {0.86f, palette::goldDark}, {1, palette::goldDeep}};
}

void paintMitre(Canvas& c, float b, Vec2 corner, Vec2 inward) {
  // Split along the diagonal from the corner, each half keeping the gradient of its side. The first
  // half is painted as the whole square so that the anti-aliased diagonal leaves no see-through seam.
  const Vec2 far{corner.x + inward.x * b, corner.y + inward.y * b};
  const Vec2 alongY{corner.x, far.y};
  c.fillAll(Paint::linear(corner, {corner.x, far.y}, borderProfile()));
  c.fill(Shape::polygon({corner, alongY, far}), Paint::linear(corner, {far.x, corner.y}, borderProfile()));
}

}  // namespace

eng::Image drawCell(int layers, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  if (layers <= 1) paintPlainCell(c);
  else paintLayeredCell(c, layers);
  return c.image();
}

eng::Image drawLock(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  paintChain(c, {0.06f, 0.1f}, {0.94f, 0.9f}, 7);
  paintChain(c, {0.94f, 0.1f}, {0.06f, 0.9f}, 7);
  paintPadlock(c);
  return c.image();
}

eng::Image drawIce(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Shape block = Shape::roundRect(0.03f, 0.03f, 0.94f, 0.94f, 0.12f);
  c.fill(block, Paint::linear({0, 0}, {1, 1}, {{0, Color::rgb8(220, 246, 255, 170)}, {0.5f, Color::rgb8(150, 214, 255, 110)},
                                               {1, Color::rgb8(110, 180, 240, 150)}}));
  c.clip(block);
  // Light streaks across the block and a few hairline cracks.
  c.fill(Shape::polygon({{0.05f, 0.55f}, {0.55f, 0.05f}, {0.72f, 0.05f}, {0.05f, 0.72f}}), Color::white(), 0.3f, Blend::Add);
  c.fill(Shape::polygon({{0.3f, 0.95f}, {0.95f, 0.3f}, {0.95f, 0.38f}, {0.38f, 0.95f}}), Color::white(), 0.18f, Blend::Add);
  const Color crack = Color::rgb8(255, 255, 255, 210);
  c.fill(Shape::polyline({{0.62f, 0.4f}, {0.72f, 0.52f}, {0.7f, 0.66f}, {0.84f, 0.8f}}, 0.014f), crack);
  c.fill(Shape::polyline({{0.72f, 0.52f}, {0.88f, 0.5f}}, 0.01f), crack);
  c.fill(Shape::polyline({{0.2f, 0.78f}, {0.32f, 0.7f}, {0.4f, 0.74f}}, 0.01f), crack);
  c.unclip();
  c.halo(block.grown(-0.02f), 0.06f, Color::white(), 0.55f, Blend::Over);
  c.stroke(block, 0.02f, Color::rgb8(235, 250, 255, 230));
  paintTwinkle(c, {0.26f, 0.22f}, 0.1f, Color::white());
  return c.image();
}

int borderPixels(int px) { return px <= 0 ? 0 : std::max(1, int(std::lround(float(px) * kBorderFraction))); }

eng::Image drawBorderSide(int side, int px) {
  const int b = borderPixels(px);
  if (b == 0 || side < 0 || side > 3) return {};
  const bool across = side <= 1;
  Canvas c(across ? px : b, across ? b : px);
  const float fb = float(b);
  // The gradient runs from the board edge of the strip outward.
  static constexpr Vec2 kFrom[] = {{0, 0}, {0, 1}, {1, 0}, {0, 0}};
  static constexpr Vec2 kTo[] = {{0, 1}, {0, 0}, {0, 0}, {1, 0}};
  c.fillAll(Paint::linear(kFrom[side] * fb, kTo[side] * fb, borderProfile()));
  return c.image();
}

eng::Image drawCorner(int which, int px) {
  const int b = borderPixels(px);
  if (b == 0 || which < 0 || which > 7) return {};
  Canvas c(b, b);
  const float fb = float(b);
  if (which < 4) {
    // The cell's own corner, where the two sides meet, is the centre of a quarter ring.
    static constexpr Vec2 kCellCorner[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    const Vec2 o = kCellCorner[which] * fb;
    c.fill(Shape::circle(o, fb), Paint::radial(o, fb, borderProfile()));
  } else {
    // The hole's corner and the direction into the hole, in picture coordinates.
    static constexpr Vec2 kHoleCorner[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Vec2 o = kHoleCorner[which - 4] * fb;
    paintMitre(c, fb, o, {o.x > 0 ? -1.f : 1.f, o.y > 0 ? -1.f : 1.f});
  }
  return c.image();
}

eng::Vec2 borderSideOffset(int side, int px) {
  const float d = 0.5f + float(borderPixels(px)) / float(std::max(px, 1)) / 2;
  switch (side) {
    case 0: return {0, -d};
    case 1: return {0, d};
    case 2: return {-d, 0};
    case 3: return {d, 0};
    default: return {};
  }
}

eng::Vec2 cornerOffset(int which, int px) {
  const float h = float(borderPixels(px)) / float(std::max(px, 1)) / 2;
  const float d = 0.5f + h;
  switch (which) {
    case 0: return {-d, d};
    case 1: return {d, d};
    case 2: return {-d, -d};
    case 3: return {d, -d};
    // Inner corners sit at the block's shared corner (0.5, 0.5), pushed into the hole.
    case 4: return {0.5f + h, 0.5f - h};
    case 5: return {0.5f - h, 0.5f - h};
    case 6: return {0.5f + h, 0.5f + h};
    case 7: return {0.5f - h, 0.5f + h};
    default: return {};
  }
}

}  // namespace content
