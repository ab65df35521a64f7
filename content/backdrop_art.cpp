/*
 * Paints two full-screen pictures from shapes and gradients, without any image files. Both entry
 * points hand a painting function to Canvas::paintInBands and share the sky and star painters; one
 * then adds a moon and hills, the other an emblem and lettering. Lengths are shares of the
 * picture's width, so W is 1 and H is height over width, and y grows downward. Later calls paint
 * over earlier ones, so their order is the order of depth.
 */
#include "content/backdrop_art.h"

#include <algorithm>
#include <cmath>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/lcg.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// A rolling ridge across the whole width whose top follows a few sine waves.
Shape hills(float W, float H, float base, float height, float phase) {
  // The outline starts and ends below the picture and outside its sides, so the filled ridge
  // leaves no gap along the bottom edge.
  std::vector<Vec2> pts{{-0.05f, H + 0.05f}};
  const int n = 28;
  for (int i = 0; i <= n; ++i) {
    const float x = W * float(i) / float(n);
    // The bracket stays between 0.1 and 1, so the top never rises more than height above base and
    // never sinks below it. The phase gives each ridge its own outline.
    const float y = base - height * (0.55f + 0.3f * std::sin(x * 5.1f + phase) + 0.15f * std::sin(x * 11.7f + phase * 2));
    pts.push_back({x, y});
  }
  pts.push_back({W + 0.05f, H + 0.05f});
  return Shape::polygon(pts);
}

// Stars scattered over the upper sky; about the same density at any screen size.
void paintStars(Canvas& c, float skyBottom) {
  // The fixed seed puts the stars in the same places on every call. All draws come from one
  // sequence, so adding or removing one shifts every star after it.
  Lcg rng(97);
  // The count follows the sky's area: a picture twice as high as wide, with stars over 0.75 of its
  // height, gets 1 * 1.5 * 140 = 210.
  const int count = int(c.w() * skyBottom * 140);
  for (int i = 0; i < count; ++i) {
    // Multiplying two draws favours small values, which crowds the stars toward the top; the same
    // trick below makes most of them tiny.
    const Vec2 p{rng.unit() * c.w(), rng.unit() * rng.unit() * skyBottom};
    const float size = 0.0015f + 0.003f * rng.unit() * rng.unit();
    const float bright = rng.range(0.35f, 1);
    c.glow(Shape::circle(p, size), size * 3, Color::rgb8(220, 230, 255), bright * 0.9f);
  }
  for (int i = 0; i < 7; ++i) {
    const Vec2 p{rng.unit() * c.w(), rng.range(0.03f, 0.6f) * skyBottom};
    paintTwinkle(c, p, rng.range(0.012f, 0.022f), Color::rgb8(255, 250, 230), 0.9f);
  }
}

void paintMoon(Canvas& c, Vec2 o, float r) {
  c.glow(Shape::circle(o, r), r * 2.2f, Color::rgb8(255, 240, 200), 0.25f);
  // The cutting circle is shifted right and up and reaches past the moon's rim, so what remains is
  // a crescent with its thick side at the lower left.
  const Shape crescent = Shape::subtract(Shape::circle(o, r), Shape::circle({o.x + r * 0.45f, o.y - r * 0.2f}, r * 0.85f));
  c.fill(crescent, Paint::linear({o.x - r, o.y}, {o.x + r, o.y}, {{0, Color::rgb8(255, 250, 225)}, {1, Color::rgb8(255, 220, 150)}}));
}

void paintSky(Canvas& c) {
  const float W = c.w(), H = c.h();
  c.fillAll(Paint::linear({0, 0}, {0, H}, {{0, Color::rgb8(8, 10, 36)}, {0.45f, Color::rgb8(30, 26, 86)},
                                           {0.8f, Color::rgb8(76, 44, 120)}, {1, Color::rgb8(120, 60, 120)}}));
  // Faint clouds of colour give the sky depth.
  c.fill(Shape::circle({W * 0.2f, H * 0.3f}, W * 0.6f),
         Paint::radial({W * 0.2f, H * 0.3f}, W * 0.6f, {{0, Color::rgb8(90, 60, 200, 50)}, {1, Color::rgb8(90, 60, 200, 0)}}), 1, Blend::Add);
  c.fill(Shape::circle({W * 0.85f, H * 0.55f}, W * 0.5f),
         Paint::radial({W * 0.85f, H * 0.55f}, W * 0.5f, {{0, Color::rgb8(200, 70, 160, 40)}, {1, Color::rgb8(200, 70, 160, 0)}}), 1, Blend::Add);
}

// --- The studio name, written with strokes: no font needed. ---

std::vector<Vec2> ovalPoints(Vec2 o, float rx, float ry, float a0, float a1, int n) {
  std::vector<Vec2> pts;
  // Both end angles are included, giving n + 1 points; a full turn repeats the first one and so
  // closes the outline.
  for (int i = 0; i <= n; ++i) {
    const float a = a0 + (a1 - a0) * float(i) / float(n);
    pts.push_back({o.x + rx * std::cos(a), o.y + ry * std::sin(a)});
  }
  return pts;
}

// One capital in a box `size` high with its top-left at `at`; strokes are `w` wide. Returns the
// letter's width.
float letter(char ch, Vec2 at, float size, float w, std::vector<Shape>& out) {
  // Letter points are given in units of the letter's height, with y from 0 at the top to 1 at the
  // baseline.
  auto line = [&](std::vector<Vec2> pts) {
    for (Vec2& p : pts) p = at + p * size;
    out.push_back(Shape::polyline(std::move(pts), w));
  };
  switch (ch) {
    case 'T': line({{0, 0}, {0.62f, 0}}), line({{0.31f, 0}, {0.31f, 1}}); return 0.62f * size;
    case 'A': line({{0, 1}, {0.32f, 0}, {0.64f, 1}}), line({{0.13f, 0.64f}, {0.51f, 0.64f}}); return 0.64f * size;
    case 'L': line({{0, 0}, {0, 1}, {0.5f, 1}}); return 0.5f * size;
    case 'O': line(ovalPoints({0.33f, 0.5f}, 0.33f, 0.5f, 0, 2 * kPi, 28)); return 0.66f * size;
    case 'W': line({{0, 0}, {0.19f, 1}, {0.42f, 0.3f}, {0.65f, 1}, {0.84f, 0}}); return 0.84f * size;
    // The width leaves out the stroke's thickness, so a single upright has none and only the gap
    // after it moves the pen.
    case 'I': line({{0, 0}, {0, 1}}); return 0;
    case 'N': line({{0, 1}, {0, 0}, {0.58f, 1}, {0.58f, 0}}); return 0.58f * size;
    case 'D': {
      std::vector<Vec2> d{{0, 0}, {0, 1}, {0.2f, 1}};
      // As y grows downward, the bowl runs from the bottom at kPi / 2 to the top at -kPi / 2. Its
      // furthest point is 0.2 + 0.4 = 0.6, the width returned.
      for (Vec2 p : ovalPoints({0.2f, 0.5f}, 0.4f, 0.5f, kPi / 2, -kPi / 2, 16)) d.push_back(p);
      d.push_back({0, 0});
      line(d);
      return 0.6f * size;
    }
    // An unknown character draws nothing and leaves a blank.
    default: return 0.4f * size;
  }
}

Shape wordmark(const char* text, Vec2 centre, float height) {
  const float stroke = height * 0.16f, gap = height * 0.3f;
  std::vector<Shape> strokes;
  float width = 0;
  // The first pass only measures, and its strokes are thrown away; the second draws from the left
  // edge that centres the word. For the splash name the letters add up to 4.94 heights and the
  // eight gaps to 2.4, so at height 0.075 it is about 0.55 wide.
  for (const char* p = text; *p; ++p) width += letter(*p, {0, 0}, height, stroke, strokes) + gap;
  width -= gap;
  strokes.clear();
  float x = centre.x - width / 2;
  for (const char* p = text; *p; ++p) x += letter(*p, {x, centre.y - height / 2}, height, stroke, strokes) + gap;
  // The text must hold at least one letter that draws a stroke, because front() needs an element.
  Shape all = strokes.front();
  for (size_t i = 1; i < strokes.size(); ++i) all = Shape::unite(all, strokes[i]);
  return all;
}

void paintWordmark(Canvas& c, const char* text, Vec2 centre, float height) {
  const Shape word = wordmark(text, centre, height);
  c.glow(word, height * 0.5f, palette::gold, 0.35f);
  // A darker copy, slightly larger and lower, stays visible around the face as a raised edge.
  c.fill(word.grown(height * 0.06f).moved({0, height * 0.05f}), palette::goldDeep);
  c.fill(word, Paint::linear({0, centre.y - height / 2}, {0, centre.y + height / 2},
                             {{0, palette::goldLight}, {0.5f, palette::gold}, {1, palette::goldDark}}));
}

// Tallow and wind: a candle flame bent by three curls of air, on a round emblem.
void paintEmblem(Canvas& c, Vec2 o, float r) {
  c.glow(Shape::circle(o, r), r * 0.5f, Color::rgb8(255, 170, 60), 0.35f);
  c.fill(Shape::circle(o, r), Paint::radial({o.x, o.y - r * 0.3f}, r * 1.3f,
                                            {{0, Color::rgb8(70, 50, 150)}, {0.7f, Color::rgb8(30, 20, 80)}, {1, Color::rgb8(16, 10, 46)}}));
  c.stroke(Shape::circle(o, r), r * 0.06f, palette::gold);
  c.stroke(Shape::circle(o, r * 0.9f), r * 0.015f, palette::goldLight, 0.6f);
  // Gusts sweeping in from the left, each ending in a curl.
  const Color air = Color::rgb8(190, 230, 255);
  // Positions and sizes are in emblem radii. The curl's circle is centred one curl radius above
  // the line's end, so it touches the line there.
  auto gust = [&](float x0, float x1, float y, float curl, float width, float opacity) {
    const Vec2 end{o.x + r * x1, o.y + r * y};
    const Shape line = Shape::polyline({{o.x + r * x0, end.y}, end}, r * width);
    const Shape spiral = Shape::arc({end.x, end.y - r * curl}, r * curl, -kPi, kPi / 2, r * width);
    // Filling the union once keeps the opacity even where line and curl overlap.
    c.fill(Shape::unite(line, spiral), air, opacity);
  };
  gust(-0.75f, -0.2f, -0.22f, 0.13f, 0.055f, 0.9f);
  gust(-0.6f, 0.42f, 0.02f, 0.1f, 0.045f, 0.75f);
  gust(0.2f, 0.55f, -0.4f, 0.08f, 0.04f, 0.6f);
  // The candle.
  const Shape candle = Shape::roundRect(o.x - r * 0.15f, o.y + r * 0.2f, r * 0.3f, r * 0.5f, r * 0.05f);
  c.fill(candle, Paint::linear({o.x - r * 0.15f, 0}, {o.x + r * 0.15f, 0},
                               {{0, Color::rgb8(255, 246, 220)}, {0.6f, Color::rgb8(240, 220, 180)}, {1, Color::rgb8(190, 160, 120)}}));
  c.fill(Shape::polyline({{o.x, o.y + r * 0.2f}, {o.x, o.y + r * 0.12f}}, r * 0.03f), Color::rgb8(60, 40, 30));
  // The flame leans with the wind.
  const Vec2 base{o.x, o.y + r * 0.13f};
  std::vector<Vec2> flame;
  for (int i = 0; i <= 24; ++i) {
    const float t = float(i) / 24.f, a = 2 * kPi * t;
    const float lift = (1 - std::cos(a)) / 2;  // 0 at the bottom, 1 at the tip
    // The width shrinks with lift while the lean grows with its square, so the base stays put and
    // the tip moves 0.16 r to the right. Halfway up, the sides lie at about 0.126 r and -0.046 r.
    flame.push_back({base.x + std::sin(a) * r * 0.15f * (1 - lift * 0.85f) + lift * lift * r * 0.16f,
                     base.y - lift * r * 0.72f});
  }
  const Shape fire = Shape::polygon(flame);
  c.glow(fire, r * 0.25f, Color::rgb8(255, 150, 40), 0.7f);
  c.fill(fire, Paint::linear({0, base.y}, {0, base.y - r * 0.72f},
                             {{0, Color::rgb8(255, 120, 30)}, {0.4f, Color::rgb8(255, 200, 60)}, {1, Color::rgb8(255, 240, 170)}}));
  c.fill(Shape::ellipse({base.x + r * 0.02f, base.y - r * 0.16f}, r * 0.065f, r * 0.13f), Color::white(), 0.85f);
}

}  // namespace

eng::Image drawBoardBackground(int w, int h) {
  // Empty sizes leave here, before the width is used as the scale.
  if (w <= 0 || h <= 0) return {};
  return Canvas::paintInBands(w, h, float(w), [](Canvas& c) {
    const float W = c.w(), H = c.h();
    paintSky(c);
    paintStars(c, H * 0.75f);
    paintMoon(c, {W * 0.8f, H * 0.1f}, 0.07f);
    // The farther ridge is lighter and goes first; the darker one, lower down, then covers its
    // foot.
    c.fill(hills(W, H, H * 0.9f, 0.14f, 0.7f), Paint::linear({0, H * 0.78f}, {0, H}, {{0, Color::rgb8(60, 34, 96)}, {1, Color::rgb8(30, 16, 56)}}));
    c.fill(hills(W, H, H * 0.98f, 0.1f, 2.4f), Paint::linear({0, H * 0.88f}, {0, H}, {{0, Color::rgb8(34, 18, 62)}, {1, Color::rgb8(16, 8, 34)}}));
  });
}

eng::Image drawSplash(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  return Canvas::paintInBands(w, h, float(w), [](Canvas& c) {
    const float H = c.h();
    paintSky(c);
    paintStars(c, H * 0.5f);
    paintEmblem(c, {0.5f, H * 0.4f}, 0.24f);
    // The name's centre is 0.36 below the emblem's. The emblem ends at 0.24 and the letters begin
    // at 0.36 - 0.0375, leaving a gap of about 0.08.
    paintWordmark(c, "TALLOWIND", {0.5f, H * 0.4f + 0.36f}, 0.075f);
  });
}

}  // namespace content
