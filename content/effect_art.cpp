/*
 * Paints the effect sprites procedurally. Each draw function returns an empty image for a size of
 * zero or less; otherwise it makes a Canvas, paints from back to front and returns its image.
 * Square sprites use coordinates 0..1, while the wide ones take their height as the unit, so x
 * runs to w / h. Scattered details come from an Lcg with a set seed, and every draw advances it,
 * so adding, removing or reordering draws changes all the details after it. Helpers build the
 * outlines that several sprites share.
 */
#include "content/effect_art.h"

#include <algorithm>
#include <cmath>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/lcg.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// A long thin diamond pointing away from `o` at `angle`: one flying shard or ray.
Shape spike(Vec2 o, float angle, float from, float to, float width) {
  const Vec2 a = polar(o, from, angle), b = polar(o, to, angle);
  // The widest point lies 30% along: a spike from 0.1 to 0.4 is widest at 0.19, which leaves a
  // long outer point.
  const Vec2 m = polar(o, from + (to - from) * 0.3f, angle);
  const Vec2 side = polar({0, 0}, width / 2, angle + kPi / 2);
  return Shape::polygon({a, m + side, b, m - side * 1.f});
}

// A wavy band along y = 0.5 from x = 0 to x = length, pinched at both ends.
Shape flameBand(float length, float thickness, float waves, float phase) {
  std::vector<Vec2> top, bottom;
  // 5 waves give 30 segments; short bands still get 16.
  const int n = std::max(16, int(waves * 6));  // enough points per wave to stay smooth
  for (int i = 0; i <= n; ++i) {
    const float t = float(i) / float(n), x = t * length;
    const float taper = std::pow(std::sin(kPi * t), 0.45f);
    const float wobble = 1 + 0.18f * std::sin(waves * 2 * kPi * t + phase);
    top.push_back({x, 0.5f - thickness / 2 * taper * wobble});
    // Using 2 - wobble here moves both edges the same way, so the flame snakes without changing
    // thickness: for thickness 0.5 at full taper and wobble 1.18, the halves are 0.295 and 0.205.
    bottom.push_back({x, 0.5f + thickness / 2 * taper * (2 - wobble)});
  }
  std::vector<Vec2> pts = top;
  // The bottom edge is appended backwards so that the outline runs round the band without crossing
  // itself.
  pts.insert(pts.end(), bottom.rbegin(), bottom.rend());
  return Shape::polygon(pts);
}

// A jagged path from `from` to `to` that wanders sideways by up to `spread`.
std::vector<Vec2> jagged(Vec2 from, Vec2 to, int steps, float spread, Lcg& rng) {
  const Vec2 d = to - from;
  const float len = d.length();
  // Unit vector across the path. `from` and `to` must differ, or this divides by zero.
  const Vec2 n{-d.y / len, d.x / len};
  std::vector<Vec2> pts{from};
  for (int i = 1; i < steps; ++i) {
    const float t = float(i) / float(steps);
    // The sine shrinks the offset towards both ends so the path runs smoothly into them: with 4
    // steps the first inner point gets 0.71 of the spread.
    pts.push_back(from + d * t + n * (spread * rng.signedUnit() * std::sin(kPi * t)));
  }
  pts.push_back(to);
  return pts;
}

void paintBolt(Canvas& c, const std::vector<Vec2>& pts, float width, Color glowColor) {
  const Shape bolt = Shape::polyline(pts, width);
  // Order matters: the wide added glow lies under the tinted body, and the white core, 45% as
  // wide, goes on top. At width 0.07 the glow reaches 0.245 beyond the bolt.
  c.glow(bolt, width * 3.5f, glowColor, 0.8f);
  c.fill(bolt, lighter(glowColor, 0.6f));
  c.fill(Shape::polyline(pts, width * 0.45f), Color::white());
}

// The outline is built at 0.93 r and then grown by 0.07 r, so the nominal tip radius adds up to r.
Shape starShape(Vec2 o, float r) { return Shape::polygon(starPoints(o, r * 0.93f, r * 0.42f, 5, -kPi / 2)).grown(r * 0.07f); }

void paintGoldStar(Canvas& c, Vec2 o, float r) {
  const Shape star = starShape(o, r);
  // The gradient's centre sits up and to the left, about 0.46 r from the star's centre, so its
  // radius has to exceed r to keep shading across the far side.
  c.fill(star, Paint::radial({o.x - r * 0.3f, o.y - r * 0.35f}, r * 1.4f, {{0, palette::goldLight}, {0.5f, palette::gold}, {1, palette::goldDark}}));
  c.stroke(star, r * 0.1f, palette::goldDeep, 0.7f);
}

}  // namespace

eng::Image drawCrash(int kind, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const GemColors col = gemColors(kind);
  const Vec2 o{0.5f, 0.5f};
  // The last stop has zero alpha at the circle's own radius, so the disc fades out without a rim.
  c.fill(Shape::circle(o, 0.45f), Paint::radial(o, 0.45f, {{0, withAlpha(col.light, 0.9f)}, {0.4f, withAlpha(col.base, 0.5f)},
                                                       {1, withAlpha(col.base, 0)}}));
  // The ring of light spans radii 0.28 to 0.40, as a halo fades on both sides of the edge.
  c.halo(Shape::circle(o, 0.34f), 0.06f, col.light, 0.7f);
  // Seeded by kind, so each kind gets its own arrangement of shards.
  Lcg rng(uint32_t(101 + kind));
  for (int i = 0; i < 9; ++i) {
    // Shards are 0.70 radians apart and shift by at most 0.2 each, so neighbours keep at least 0.3
    // between them and no large gap opens.
    const float a = float(i) * 2 * kPi / 9 + rng.range(-0.2f, 0.2f);
    const float from = rng.range(0.12f, 0.2f), to = rng.range(0.36f, 0.47f);
    const Shape shard = spike(o, a, from, to, rng.range(0.07f, 0.11f));
    // The gradient follows the shard, light at its root and base colour at its tip.
    c.fill(shard, Paint::linear(polar(o, from, a), polar(o, to, a), {{0, col.light}, {1, col.base}}));
    c.stroke(shard, 0.012f, col.deep, 0.6f);
  }
  for (int i = 0; i < 7; ++i) {
    const Vec2 p = polar(o, rng.range(0.2f, 0.42f), rng.range(0, 2 * kPi));
    c.glow(Shape::circle(p, rng.range(0.012f, 0.025f)), 0.03f, col.light, 1);
  }
  c.glow(Shape::circle(o, 0.06f), 0.14f, Color::white(), 0.9f);
  paintTwinkle(c, o, 0.2f, Color::white());
  return c.image();
}

eng::Image drawBoom(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.5f};
  Lcg rng(7);
  // Smoke first so the fire sits on it.
  for (int i = 0; i < 10; ++i) {
    // Puffs reach at most 0.36 + 0.1 = 0.46 from the centre, so the picture's border does not cut
    // them.
    const Vec2 p = polar(o, rng.range(0.28f, 0.36f), float(i) * 2 * kPi / 10 + rng.range(-0.2f, 0.2f));
    c.fill(Shape::circle(p, rng.range(0.07f, 0.1f)), Paint::radial(p, 0.1f, {{0, Color::rgb8(90, 60, 60, 120)}, {1, Color::rgb8(60, 40, 50, 0)}}));
  }
  for (int i = 0; i < 14; ++i) {
    const float a = float(i) * 2 * kPi / 14 + rng.range(-0.1f, 0.1f);
    // Rays start at 0.1, where the fireball painted next hides their roots; their tips, at 0.36 to
    // 0.48, stick out past it.
    c.fill(spike(o, a, 0.1f, rng.range(0.36f, 0.48f), rng.range(0.08f, 0.12f)), Color::rgb8(255, 150, 30), 0.9f);
  }
  // Stops are fractions of the radius: 0.55 lies at about 0.2 from the centre. The fire fades to
  // nothing at 0.36, which lets the rays and smoke show through its outer part.
  c.fill(Shape::circle(o, 0.36f), Paint::radial(o, 0.36f, {{0, Color::white()}, {0.25f, Color::rgb8(255, 240, 150)},
                                                       {0.55f, Color::rgb8(255, 140, 20, 230)}, {0.85f, Color::rgb8(220, 50, 10, 140)},
                                                       {1, Color::rgb8(180, 20, 10, 0)}}));
  c.halo(Shape::circle(o, 0.4f), 0.05f, Color::rgb8(255, 220, 150), 0.8f);
  for (int i = 0; i < 12; ++i) {
    const Vec2 p = polar(o, rng.range(0.3f, 0.46f), rng.range(0, 2 * kPi));
    c.glow(Shape::circle(p, 0.012f), 0.025f, Color::rgb8(255, 230, 140), 1);
  }
  return c.image();
}

eng::Image drawFireArrow(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  // Length in units of the height: a 300 x 100 picture gives 3.
  const float len = c.w();
  c.glow(flameBand(len, 0.5f, 5, 0), 0.22f, Color::rgb8(255, 110, 20), 0.55f);
  c.fill(flameBand(len, 0.56f, 5, 0), Paint::linear({0, 0.2f}, {0, 0.8f}, {{0, Color::rgb8(230, 40, 10, 200)}, {0.5f, Color::rgb8(255, 150, 30)},
                                                                       {1, Color::rgb8(230, 40, 10, 200)}}));
  // The inner bands have more waves and another phase, so their edges do not run parallel to the
  // outer flame.
  c.fill(flameBand(len, 0.32f, 7, 1.3f), Color::rgb8(255, 220, 80));
  c.fill(flameBand(len, 0.12f, 9, 2.1f), Color::white());
  // Glowing heads at both ends: the flame runs out both ways.
  for (float side : {-1.f, 1.f}) {
    // `side` points from the back of the head to its tip. On the left the tip is at 0.02 and the
    // back at 0.44; the right head mirrors this from the far end.
    const float tip = side < 0 ? 0.02f : len - 0.02f, back = tip - side * 0.42f;
    // The third point is pulled 0.1 towards the tip, which cuts the notch into the back of the
    // arrowhead.
    const Shape head = Shape::polygon({{tip, 0.5f}, {back, 0.2f}, {back + side * 0.1f, 0.5f}, {back, 0.8f}});
    c.glow(head, 0.12f, Color::rgb8(255, 160, 40), 0.8f);
    c.fill(head, Paint::linear({back, 0.5f}, {tip, 0.5f}, {{0, Color::rgb8(255, 190, 60)}, {1, Color::white()}}));
  }
  return c.image();
}

eng::Image drawMagicBeam(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  // The ball's centre is half a unit from the right end, so it has equal room above, below and in
  // front: a 3:1 picture puts it at 2.5.
  const float len = c.w(), head = len - 0.5f;
  // A wedge that opens towards the ball and is painted first, so that the ball covers the middle
  // of its blunt end.
  const Shape tail = Shape::polygon({{0.05f, 0.5f}, {head, 0.22f}, {head, 0.78f}});
  c.glow(tail, 0.15f, Color::rgb8(200, 120, 255), 0.5f);
  c.fill(tail, Paint::linear({0, 0.5f}, {head, 0.5f}, {{0, Color::rgb8(120, 60, 255, 0)}, {0.5f, Color::rgb8(170, 110, 255, 170)},
                                                     {1, Color::rgb8(255, 180, 250)}}));
  c.fill(Shape::polygon({{0.3f, 0.5f}, {head, 0.4f}, {head, 0.6f}}),
         Paint::linear({0.3f, 0.5f}, {head, 0.5f}, {{0, withAlpha(Color::white(), 0)}, {1, Color::white()}}));
  // Radius 0.2 plus a reach of 0.28 ends at 0.48, just inside the picture.
  c.glow(Shape::circle({head, 0.5f}, 0.2f), 0.28f, Color::rgb8(255, 170, 255), 0.9f);
  c.fill(Shape::circle({head, 0.5f}, 0.22f), Paint::radial({head, 0.5f}, 0.22f, {{0, Color::white()}, {0.6f, Color::rgb8(255, 230, 255)},
                                                                           {1, Color::rgb8(230, 150, 255)}}));
  paintTwinkle(c, {head, 0.5f}, 0.45f, Color::white());
  return c.image();
}

eng::Image drawThunder(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  const float len = c.w();
  Lcg rng(23);
  // The main path is generated first because the forks start at its points, though it is painted
  // last. A length of 4 gives 20 steps; short bolts still get 6.
  const std::vector<Vec2> main = jagged({0.05f, 0.5f}, {len - 0.05f, 0.5f}, std::max(6, int(len * 5)), 0.28f, rng);
  const Color cyan = Color::rgb8(110, 200, 255);
  // Forks branch off the main bolt and fade out.
  for (size_t i = 2; i + 2 < main.size(); i += 3) {
    const float dir = rng.unit() < 0.5f ? -1.f : 1.f;
    // The x offset is always positive, so forks lean forward along the bolt, and jagged() gets two
    // distinct ends.
    const Vec2 end = main[i] + Vec2(rng.range(0.3f, 0.6f), dir * rng.range(0.2f, 0.35f));
    paintBolt(c, jagged(main[i], end, 4, 0.08f, rng), 0.025f, cyan);
  }
  // Painted after the forks so that the thicker bolt covers the places where they branch off.
  paintBolt(c, main, 0.07f, cyan);
  return c.image();
}

eng::Image drawIceShards(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.5f};
  c.fill(Shape::circle(o, 0.42f), Paint::radial(o, 0.42f, {{0, Color::rgb8(200, 240, 255, 110)}, {0.5f, Color::rgb8(150, 220, 255, 40)},
                                                       {1, Color::rgb8(150, 220, 255, 0)}}));
  Lcg rng(31);
  for (int i = 0; i < 11; ++i) {
    // The jitter of 0.25 radians stays below half the 0.57 spacing, so shards keep their order
    // around the circle.
    const float a = float(i) * 2 * kPi / 11 + rng.range(-0.25f, 0.25f);
    const float d = rng.range(0.18f, 0.34f), s = rng.range(0.06f, 0.11f);
    const Vec2 p = polar(o, d, a);
    // A lopsided triangle: the longest corner, at 1.6 s, points outward, and the other two sit
    // behind at unequal distances and angles.
    const Shape shard = Shape::polygon({polar(p, s * 1.6f, a), polar(p, s, a + 2.2f), polar(p, s * 0.8f, a + 3.6f)});
    c.fill(shard, Paint::linear(polar(p, s, a + 2.2f), polar(p, s * 1.6f, a), {{0, Color::rgb8(150, 215, 250, 220)}, {1, Color::white()}}));
    c.stroke(shard, 0.012f, Color::rgb8(80, 160, 220), 0.7f);
  }
  for (int i = 0; i < 3; ++i) paintTwinkle(c, polar(o, rng.range(0.1f, 0.3f), rng.range(0, 2 * kPi)), 0.1f, Color::white());
  return c.image();
}

eng::Image drawLockPieces(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  Lcg rng(41);
  // Broken links: open rings flung outward.
  for (int i = 0; i < 6; ++i) {
    // Links sit 60 degrees apart; just their distance from the centre and their own turn are
    // random.
    const Vec2 p = polar({0.5f, 0.5f}, rng.range(0.25f, 0.36f), float(i) * kPi / 3 + 0.4f);
    const float a = rng.range(0, 2 * kPi);
    // The arc sweeps 4.4 of 6.28 radians, leaving a gap of about 108 degrees.
    const Shape link = Shape::arc(p, 0.075f, a, a + 4.4f, 0.045f);
    c.fill(link.moved({0.006f, 0.01f}), Color::black(), 0.35f);
    c.fill(link, Paint::linear(p - Vec2(0, 0.08f), p + Vec2(0, 0.08f), {{0, Color::white()}, {1, palette::steelDark}}));
    c.stroke(link, 0.01f, palette::steelDark, 0.8f);
  }
  // The padlock split in two halves tipping apart.
  for (float side : {-1.f, 1.f}) {
    // Each half is 0.16 wide and centred 0.08 off the middle, so untilted they would meet at x =
    // 0.5. Rotating them by opposite angles opens the split.
    const Vec2 m{0.5f + side * 0.08f, 0.55f};
    const Shape half = Shape::roundRect(m.x - 0.08f, m.y - 0.1f, 0.16f, 0.2f, 0.04f).rotated(side * 0.35f, m);
    c.fill(half, Paint::linear({0, 0.45f}, {0, 0.65f}, {{0, palette::goldLight}, {1, palette::goldDark}}));
    c.stroke(half, 0.018f, palette::goldDeep);
  }
  paintTwinkle(c, {0.5f, 0.42f}, 0.16f, Color::white());
  return c.image();
}

eng::Image drawStarWin(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.5f};
  c.fill(Shape::circle(o, 0.5f), Paint::radial(o, 0.5f, {{0, Color::rgb8(255, 250, 210, 230)}, {0.3f, Color::rgb8(255, 210, 80, 150)},
                                                     {1, Color::rgb8(255, 170, 40, 0)}}));
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * kPi / 8;
    // Long and short rays alternate, 22.5 degrees apart.
    const float len = i % 2 ? 0.34f : 0.48f;
    // Each ray fades out at its own length. Add makes the rays brighten the light beneath them.
    c.fill(Shape::polygon({o, polar(o, len, a - 0.06f), polar(o, len, a + 0.06f)}),
           Paint::radial(o, len, {{0, Color::rgb8(255, 250, 200, 220)}, {1, Color::rgb8(255, 200, 60, 0)}}), 1, Blend::Add);
  }
  // A glow is at full strength inside its shape as well, so it has to come before the star.
  c.glow(starShape(o, 0.2f), 0.08f, palette::gold, 0.8f);
  paintGoldStar(c, o, 0.2f);
  paintTwinkle(c, {0.45f, 0.44f}, 0.08f, Color::white());
  return c.image();
}

eng::Image drawMiniStar(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.52f};
  c.glow(starShape(o, 0.34f), 0.14f, palette::gold, 0.7f);
  paintGoldStar(c, o, 0.34f);
  // Added after the star, so it reads as a shine on the gold.
  c.glow(Shape::circle({0.45f, 0.45f}, 0.05f), 0.12f, Color::white(), 0.7f);
  return c.image();
}

eng::Image drawSparkle(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  // The soft light reaches 0.36 from the centre, so the twinkle's size of 0.46 goes beyond it.
  c.glow(Shape::circle({0.5f, 0.5f}, 0.06f), 0.3f, palette::goldLight, 0.6f);
  paintTwinkle(c, {0.5f, 0.5f}, 0.46f, Color::rgb8(255, 250, 225));
  return c.image();
}

eng::Image drawStarParticles(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  Lcg rng(53);
  for (int i = 0; i < 9; ++i) {
    const Vec2 p = polar({0.5f, 0.5f}, rng.range(0.08f, 0.38f), float(i) * 2 * kPi / 9 + rng.range(-0.3f, 0.3f));
    // Drawn before the branch, so both kinds of particle use up the same random numbers and
    // changing one kind leaves the positions alone.
    const float size = rng.range(0.05f, 0.1f);
    // Particles 0, 3 and 6 are gold stars; the other six are twinkles, white for odd numbers and
    // gold for even ones.
    if (i % 3 == 0) {
      c.glow(starShape(p, size), 0.05f, palette::gold, 0.6f);
      paintGoldStar(c, p, size);
    } else {
      paintTwinkle(c, p, size * 1.3f, i % 2 ? Color::white() : palette::goldLight);
    }
  }
  return c.image();
}

eng::Image drawJewelCash(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.5f};
  c.fill(Shape::circle(o, 0.5f),
         Paint::radial(o, 0.5f, {{0, Color::rgb8(255, 250, 220, 170)}, {0.4f, Color::rgb8(255, 226, 150, 80)}, {1, Color::rgb8(255, 210, 120, 0)}}));
  return c.image();
}

eng::Image drawRedGlass(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // The shorter side is the unit, so the rim's thickness follows it: 800 x 600 gives a canvas of
  // 1.33 x 1.
  Canvas c(w, h, float(std::min(w, h)));
  const Vec2 o{c.w() / 2, c.h() / 2};
  // Half the diagonal, so the last stop falls exactly on the corners.
  const float r = o.length();
  // The first two stops are both transparent, which keeps the middle clear out to 55% of the way
  // to the corners.
  c.fillAll(Paint::radial(o, r, {{0, Color::rgb8(255, 30, 30, 0)}, {0.55f, Color::rgb8(255, 30, 30, 0)},
                                 {0.85f, Color::rgb8(230, 20, 30, 90)}, {1, Color::rgb8(200, 0, 20, 170)}}));
  // The shape is as large as the canvas, so mainly the inner half of the halo shows, as a red rim.
  c.halo(Shape::roundRect(0, 0, c.w(), c.h(), 0.08f), 0.12f, Color::rgb8(255, 40, 40), 0.6f, Blend::Over);
  return c.image();
}

eng::Image drawScoreBacking(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  // The corner radius of 0.38 is half the height of 0.76, which makes the ends semicircles. The
  // side margins of 0.08 leave exactly enough room for the shadow's radius.
  const Shape pill = Shape::roundRect(0.08f, 0.12f, c.w() - 0.16f, 0.76f, 0.38f);
  c.glow(pill, 0.08f, Color::black(), 0.35f, Blend::Over);
  c.fill(pill, Paint::linear({0, 0.12f}, {0, 0.88f}, {{0, Color::rgb8(60, 40, 120, 200)}, {1, Color::rgb8(20, 12, 50, 210)}}));
  c.stroke(pill, 0.05f, palette::gold, 0.8f);
  return c.image();
}

}  // namespace content
