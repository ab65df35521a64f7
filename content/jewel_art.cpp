#include "content/jewel_art.h"

#include <cmath>

#include "content/gem_cut.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// Polygon outlines are pulled in and then grown back by the same amount: the corners come out
// slightly rounded, as a polished stone's are, while the size stays the same.
Shape roundedPolygon(const std::vector<Vec2>& pts, Vec2 centre, float rounding) {
  const Box b = Shape::polygon(pts).bounds();
  const float w = b.x1 - b.x0, h = b.y1 - b.y0;
  return Shape::polygon(scaledAbout(pts, centre, 1 - 2 * rounding / w, 1 - 2 * rounding / h)).grown(rounding);
}

GemCut rubyCut() {
  const Vec2 c{0.5f, 0.48f};
  GemCut cut{Shape::circle(c, 0.41f), regularPolygon(c, 0.45f, 10, -kPi / 2), c, {0.52f}};
  return cut;
}

GemCut amberCut() {
  const Vec2 c{0.5f, 0.49f};
  const std::vector<Vec2> hex = scaledAbout(regularPolygon(c, 0.46f, 6, 0), c, 1, 0.8f);
  return {roundedPolygon(hex, c, 0.03f), hex, c, {0.55f}};
}

GemCut citrineCut() {
  const Vec2 c{0.5f, 0.48f};
  const std::vector<Vec2> rhombus{{0.5f, 0.04f}, {0.88f, 0.48f}, {0.5f, 0.92f}, {0.12f, 0.48f}};
  GemCut cut{roundedPolygon(rhombus, c, 0.03f), rhombus, c, {0.5f}};
  return cut;
}

GemCut emeraldCut() {
  const Vec2 c{0.5f, 0.48f};
  const float x0 = 0.2f, x1 = 0.8f, y0 = 0.06f, y1 = 0.9f, k = 0.15f;
  const std::vector<Vec2> oct{{x0 + k, y0}, {x1 - k, y0}, {x1, y0 + k}, {x1, y1 - k},
                              {x1 - k, y1}, {x0 + k, y1}, {x0, y1 - k}, {x0, y0 + k}};
  GemCut cut{roundedPolygon(oct, c, 0.015f), oct, c, {0.8f, 0.6f}};
  cut.brilliant = false;  // a step cut shows flat steps, not a star
  return cut;
}

// Point up, round below: a circle and the two tangents from the tip.
std::vector<Vec2> teardrop(Vec2 tip, Vec2 centre, float r, int arcPoints) {
  const float d = (centre - tip).length();
  const float spread = std::acos(r / d);
  const float a0 = -kPi / 2 + spread, a1 = -kPi / 2 - spread + 2 * kPi;
  std::vector<Vec2> pts{tip};
  for (int i = 0; i < arcPoints; ++i) pts.push_back(polar(centre, r, a0 + (a1 - a0) * float(i) / float(arcPoints - 1)));
  return pts;
}

GemCut sapphireCut() {
  const Vec2 tip{0.5f, 0.05f}, round{0.5f, 0.6f};
  const float r = 0.31f;
  // The round part and the two tangents from the tip: a circle joined to a triangle is exact at
  // the edge and far cheaper to rasterize than a many-sided polygon.
  const std::vector<Vec2> drop = teardrop(tip, round, r, 2);
  const Shape outline = Shape::unite(Shape::circle(round, r), Shape::polygon({drop[0], drop[1], round, drop[2]}));
  return {outline.grown(0.005f), teardrop(tip, round, r * 1.04f, 8), {0.5f, 0.56f}, {0.52f}};
}

GemCut amethystCut() {
  const Vec2 c{0.5f, 0.6f};
  const std::vector<Vec2> tri{{0.5f, 0.07f}, {0.93f, 0.85f}, {0.07f, 0.85f}};
  return {roundedPolygon(tri, c, 0.05f), tri, c, {0.5f}};
}

GemCut diamondCut() {
  const Vec2 c{0.5f, 0.49f};
  const std::vector<Vec2> sq{{0.12f, 0.11f}, {0.88f, 0.11f}, {0.88f, 0.87f}, {0.12f, 0.87f}};
  GemCut cut{Shape::roundRect(0.12f, 0.11f, 0.76f, 0.76f, 0.06f), sq, c, {0.5f}};
  return cut;
}

GemCut jewelCut(int kind) {
  switch (kind) {
    case 0: return rubyCut();
    case 1: return amberCut();
    case 2: return citrineCut();
    case 3: return emeraldCut();
    case 4: return sapphireCut();
    case 5: return amethystCut();
    default: return diamondCut();
  }
}

}  // namespace

eng::Image drawJewel(int kind, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  if (kind >= 0 && kind < kJewelKinds) paintGem(c, jewelCut(kind), gemColors(kind));
  return c.image();
}

eng::Image drawMagicJewel(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.5f};
  const float r = 0.38f;
  const Shape orb = Shape::circle(o, r);
  const auto rainbow = [](float a) {
    return std::vector<Stop>{{0, hsv(0, 0.8f, 1, a)},     {0.17f, hsv(0.17f, 0.8f, 1, a)},
                                       {0.33f, hsv(0.33f, 0.8f, 1, a)}, {0.5f, hsv(0.5f, 0.8f, 1, a)},
                                       {0.67f, hsv(0.67f, 0.8f, 1, a)}, {0.83f, hsv(0.83f, 0.8f, 1, a)},
                                       {1, hsv(1, 0.8f, 1, a)}};
  };
  c.glow(orb, 0.12f, Paint::conic(o, 0.3f, rainbow(0.8f)), 0.8f);
  c.fill(orb, Paint::conic(o, 0, rainbow(1)));
  // Sphere shading: a white heart and a violet edge make the colour wheel read as a glass ball.
  c.fill(orb, Paint::radial({0.45f, 0.44f}, r * 1.1f,
                            {{0, withAlpha(Color::white(), 0.95f)}, {0.35f, withAlpha(Color::white(), 0.25f)},
                             {0.75f, withAlpha(Color::white(), 0)}, {1, Color::rgb8(60, 10, 90, 170)}}));
  c.clip(orb);
  for (int i = 0; i < 6; ++i) {
    const float a = float(i) * kPi / 3 + 0.3f;
    c.fill(Shape::polygon({o, polar(o, r, a - 0.18f), polar(o, r, a + 0.18f)}), Color::white(), 0.22f, Blend::Add);
  }
  c.unclip();
  c.stroke(orb, 0.025f, Color::rgb8(255, 255, 255, 200));
  c.fill(Shape::ellipse({0.38f, 0.3f}, 0.13f, 0.06f).rotated(-0.6f, {0.38f, 0.3f}),
         Paint::radial({0.38f, 0.3f}, 0.13f, {{0, withAlpha(Color::white(), 0.95f)}, {1, withAlpha(Color::white(), 0)}}));
  c.fill(Shape::polygon(starPoints(o, 0.2f, 0.06f, 4, -kPi / 2)).grown(0.01f), Color::white(), 0.95f, Blend::Add);
  c.fill(Shape::polygon(starPoints(o, 0.12f, 0.04f, 4, -kPi / 4)), Color::white(), 0.7f, Blend::Add);
  c.glow(Shape::circle(o, 0.05f), 0.12f, Color::white(), 0.8f);
  return c.image();
}

eng::Image drawStar(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.53f};
  const std::vector<Vec2> tips = starPoints(o, 0.45f, 0.21f, 5, -kPi / 2);
  const Shape star = Shape::polygon(starPoints(o, 0.42f, 0.19f, 5, -kPi / 2)).grown(0.025f);
  c.glow(star, 0.08f, palette::gold, 0.55f);
  c.glow(star.moved({0.01f, 0.03f}), 0.04f, Color::black(), 0.35f, Blend::Over);
  c.fill(star, palette::goldDark);
  c.clip(star);
  // Each arm is two planes meeting along its ridge: the one facing the light is bright.
  for (size_t i = 0; i < tips.size(); ++i) {
    const Vec2 a = tips[i], b = tips[(i + 1) % tips.size()];
    const Vec2 mid = (a + b) * 0.5f - o;
    const float lit = (mid.x * lightDirection().x + mid.y * lightDirection().y) / mid.length();
    const Color face = lit > 0 ? mix(palette::gold, palette::goldLight, lit) : mix(palette::gold, palette::goldDark, -lit);
    c.fill(Shape::polygon({o, a, b}), Paint::linear(o, mid + o, {{0, lighter(face, 0.15f)}, {1, face}}));
  }
  c.unclip();
  c.stroke(star, 0.028f, palette::goldDeep, 0.9f);
  c.stroke(star.grown(-0.025f), 0.012f, palette::goldLight, 0.5f, Blend::Add);
  paintTwinkle(c, {0.4f, 0.38f}, 0.12f, Color::white(), 0.9f);
  return c.image();
}

}  // namespace content
