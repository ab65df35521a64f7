/*
 * Paints five overlay pictures, each by its own function that shares no state with the others.
 * Each one turns away a size of 0 or less, then sets up a canvas scaled by the pixel size, so all
 * coordinates are shares of the picture's side, with y growing downwards. Shapes are laid from
 * back to front, so the order of the calls decides what covers what. Nothing is random, so the
 * same size gives the same picture.
 */
#include "content/jewel_marks.h"

#include <cmath>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// A fixed zigzag across the sprite: the same bolt every time.
std::vector<Vec2> boltPath(float y, float amplitude) {
  // The first and last offsets are 0, so the bolt meets both side edges exactly at height y.
  static constexpr float kOffsets[] = {0.f, -0.7f, 0.5f, -0.2f, 0.9f, -0.6f, 0.3f, -0.9f, 0.6f, -0.3f, 0.f};
  std::vector<Vec2> pts;
  const int n = int(std::size(kOffsets));
  // Points are spread evenly from x = 0 to x = 1: with 11 offsets, point 4 lies at x = 0.4, and
  // for y 0.5 and amplitude 0.09 its height is 0.581. A negative amplitude mirrors the zigzag
  // about y.
  for (int i = 0; i < n; ++i) pts.push_back({float(i) / float(n - 1), y + kOffsets[i] * amplitude});
  return pts;
}

}  // namespace

eng::Image drawEnchantGlow(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.5f};
  const Color ember = Color::rgb8(255, 150, 40), flame = Color::rgb8(255, 220, 120);
  c.halo(Shape::circle(o, 0.42f), 0.16f, Color::rgb8(255, 90, 20), 0.7f);
  c.halo(Shape::circle(o, 0.43f), 0.08f, ember, 0.9f);
  c.stroke(Shape::circle(o, 0.43f), 0.03f, flame, 0.9f, Blend::Add);
  // Short flickering rays outside the ring.
  for (int i = 0; i < 12; ++i) {
    // Rays stand 30 degrees apart, turned by about 7 degrees, so the sparkles at 45 degrees and
    // its quarter turns fall between them. Even rays reach radius 0.52, odd ones 0.49.
    const float a = float(i) * kPi / 6 + 0.13f;
    const float len = i % 2 ? 0.05f : 0.08f;
    c.fill(Shape::polyline({polar(o, 0.44f, a), polar(o, 0.44f + len, a)}, 0.025f), flame, 0.85f, Blend::Add);
  }
  for (int i = 0; i < 4; ++i) paintTwinkle(c, polar(o, 0.43f, kPi / 4 + float(i) * kPi / 2), 0.09f, Color::white());
  return c.image();
}

eng::Image drawThunderRow(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Color cyan = Color::rgb8(120, 220, 255);
  const Shape band = Shape::roundRect(0, 0.38f, 1, 0.24f, 0.12f);
  // Shrinking the band by 0.08 on each side leaves a core from 0.46 to 0.54 in height, from which
  // the glow spreads.
  c.glow(band.grown(-0.08f), 0.14f, withAlpha(cyan, 1), 0.5f);
  const Shape bolt = Shape::polyline(boltPath(0.5f, 0.09f), 0.07f);
  c.glow(bolt, 0.1f, cyan, 1);
  c.fill(bolt, Color::rgb8(225, 250, 255));
  // The same path with a thinner line gives the bolt a white core; the next, fainter bolt is
  // mirrored and flatter, so the two cross.
  c.fill(Shape::polyline(boltPath(0.5f, 0.09f), 0.03f), Color::white());
  c.fill(Shape::polyline(boltPath(0.5f, -0.05f), 0.02f), Color::rgb8(200, 245, 255), 0.8f, Blend::Add);
  // Arrowheads at both ends: the power runs the whole row both ways.
  for (float side : {-1.f, 1.f}) {
    // The back lies towards the middle from the tip: 0.15 for the left tip at 0.03, 0.85 for the
    // right one at 0.97.
    const float x = side < 0 ? 0.03f : 0.97f, back = x - side * 0.12f;
    c.fill(Shape::polygon({{x, 0.5f}, {back, 0.4f}, {back, 0.6f}}).grown(0.01f), Color::white());
  }
  return c.image();
}

eng::Image drawClockMark(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.53f};
  const float r = 0.18f;
  c.glow(Shape::circle(o, r).moved({0.01f, 0.025f}), 0.04f, Color::black(), 0.35f, Blend::Over);
  c.fill(Shape::circle(o, r + 0.035f),
         Paint::linear({o.x, o.y - r}, {o.x, o.y + r}, {{0, palette::goldLight}, {1, palette::goldDark}}));
  c.fill(Shape::circle(o, r),
         Paint::radial({o.x - 0.06f, o.y - 0.07f}, r * 1.3f, {{0, Color::white()}, {1, Color::rgb8(214, 226, 240)}}));
  for (int i = 0; i < 12; ++i) {
    const float a = float(i) * kPi / 6;
    // Every third tick is longer and thicker, which marks the quarters.
    const float inner = i % 3 ? 0.82f : 0.7f;
    c.fill(Shape::polyline({polar(o, r * inner, a), polar(o, r * 0.92f, a)}, i % 3 ? 0.012f : 0.02f),
           palette::steelDark);
  }
  const Color hand = Color::rgb8(40, 44, 70);
  c.fill(Shape::polyline({o, polar(o, r * 0.72f, -kPi / 2)}, 0.03f), hand);
  // Angle -kPi / 2 points up, and 2.1 radians is about 120 degrees clockwise, so the hands show
  // four o'clock.
  c.fill(Shape::polyline({o, polar(o, r * 0.52f, -kPi / 2 + 2.1f)}, 0.035f), hand);
  c.fill(Shape::circle(o, 0.028f), Color::rgb8(220, 40, 60));
  c.stroke(Shape::circle(o, r + 0.035f), 0.014f, palette::goldDeep);
  // Winding knob on top, as on a stopwatch.
  c.fill(Shape::roundRect(o.x - 0.045f, o.y - r - 0.09f, 0.09f, 0.06f, 0.02f), palette::gold);
  c.stroke(Shape::roundRect(o.x - 0.045f, o.y - r - 0.09f, 0.09f, 0.06f, 0.02f), 0.012f, palette::goldDeep);
  return c.image();
}

eng::Image drawHintArrow(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  // The shaft ends at 0.5, below the head's top edge at 0.46, so the two overlap and the union
  // gets one outline without a line across the joint.
  const Shape arrow = Shape::unite(Shape::roundRect(0.38f, 0.08f, 0.24f, 0.42f, 0.06f),
                                   Shape::polygon({{0.16f, 0.46f}, {0.84f, 0.46f}, {0.5f, 0.88f}}).grown(0.03f));
  c.glow(arrow, 0.08f, Color::white(), 0.5f);
  c.fill(arrow, Paint::linear({0, 0.08f}, {0, 0.9f}, {{0, palette::goldLight}, {0.5f, palette::gold}, {1, palette::goldDark}}));
  c.stroke(arrow, 0.035f, palette::goldDeep);
  c.clip(arrow);
  c.fill(Shape::roundRect(0.42f, 0.1f, 0.07f, 0.36f, 0.035f), Color::white(), 0.5f, Blend::Add);
  c.unclip();
  return c.image();
}

eng::Image drawSelector(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Shape frame = Shape::roundRect(0.06f, 0.06f, 0.88f, 0.88f, 0.18f);
  c.halo(frame, 0.07f, palette::gold, 0.9f);
  c.stroke(frame, 0.03f, Color::rgb8(255, 246, 200));
  // Thicker, brighter corners.
  const float k = 0.3f;
  // Each square covers the frame's whole rounded corner, which ends at 0.06 + 0.18 = 0.24, plus a
  // short straight piece up to 0.3. The clip keeps the thicker stroke to these squares.
  const Shape corners = Shape::unite(Shape::unite(Shape::roundRect(0, 0, k, k, 0), Shape::roundRect(1 - k, 0, k, k, 0)),
                                     Shape::unite(Shape::roundRect(0, 1 - k, k, k, 0), Shape::roundRect(1 - k, 1 - k, k, k, 0)));
  c.clip(corners);
  c.stroke(frame, 0.07f, Color::white());
  c.unclip();
  return c.image();
}

}  // namespace content
