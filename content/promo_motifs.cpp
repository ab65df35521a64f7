/*
 * Paints an app's emblem by looking up a drawing function in a table and calling it with a Frame.
 * The drawing functions use coordinates in a unit square with y down, and the Frame turns them
 * into canvas positions and lengths. Layers are painted back to front, so the order of calls
 * decides what covers what. Colours come from the app's accent hue in the second table, mixed with
 * fixed ones for natural materials. Both tables are indexed by app number and must stay in the
 * same order.
 */
#include "content/promo_motifs.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/palette.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// A motif is drawn in a unit square; the frame maps it onto the canvas.
struct Frame {
  // The square's top-left corner and side in canvas units. Positions go through p(), which scales
  // and shifts, while bare lengths go through d(), which just scales. With corner 0.1, 0.1 and
  // side 0.8, p(0.5, 0.5) stays at 0.5, 0.5 but d(0.25) becomes 0.2.
  Vec2 o;
  float s;
  Vec2 p(float x, float y) const { return {o.x + x * s, o.y + y * s}; }
  float d(float v) const { return v * s; }
  Shape rect(float x, float y, float w, float h, float r) const { return Shape::roundRect(o.x + x * s, o.y + y * s, w * s, h * s, r * s); }
  Shape circle(float x, float y, float r) const { return Shape::circle(p(x, y), r * s); }
  Shape ellipse(float x, float y, float rx, float ry) const { return Shape::ellipse(p(x, y), rx * s, ry * s); }
  Shape poly(std::initializer_list<Vec2> unit) const {
    std::vector<Vec2> points;
    for (Vec2 u : unit) points.push_back(p(u.x, u.y));
    return Shape::polygon(std::move(points));
  }
  // The width is in unit-square terms like the points and is scaled here, so callers must not pass
  // it through d() first.
  Shape line(std::initializer_list<Vec2> unit, float width) const {
    std::vector<Vec2> points;
    for (Vec2 u : unit) points.push_back(p(u.x, u.y));
    return Shape::polyline(std::move(points), width * s);
  }
  // Both ends share x = 0, so the colour varies with y alone; above y0 and below y1 the end
  // colours hold.
  Paint vertical(float y0, float y1, Color top, Color bottom) const {
    return Paint::linear(p(0, y0), p(0, y1), {{0, top}, {1, bottom}});
  }
  // Puts the highlight up and to the left of the centre, about 0.53 r away. The far edge is then
  // 1.53 r from it, so a radius of 1.5 r lets the dark colour arrive just at the opposite rim.
  Paint ball(float x, float y, float r, Color light, Color dark) const {
    return Paint::radial(p(x - r * 0.35f, y - r * 0.4f), r * 1.5f * s, {{0, light}, {1, dark}});
  }
};

Color accent(int app, float sat = 0.8f, float val = 0.95f) { return hsv(promoLook(app).accent, sat, val); }

void shine(Canvas& c, const Frame& f, float x, float y, float rx, float ry) {
  c.fill(f.ellipse(x, y, rx, ry), Color{1, 1, 1, 0.55f});
}

// The glow goes down before the body so that the body's fill covers its middle and leaves a halo
// outside.
void lantern(Canvas& c, const Frame& f, int app) {
  Shape body = f.rect(0.3f, 0.28f, 0.4f, 0.46f, 0.14f);
  c.glow(body, f.d(0.14f), accent(app, 0.7f, 1), 0.55f);
  c.fill(body, f.vertical(0.28f, 0.74f, Color::rgb8(255, 224, 130), Color::rgb8(236, 96, 40)));
  for (float x : {0.4f, 0.5f, 0.6f}) c.fill(f.line({{x, 0.3f}, {x, 0.72f}}, 0.012f), Color{0.6f, 0.2f, 0.05f, 0.5f});
  c.fill(f.rect(0.37f, 0.22f, 0.26f, 0.08f, 0.03f), Color::rgb8(120, 60, 30));
  c.fill(f.rect(0.39f, 0.72f, 0.22f, 0.07f, 0.03f), Color::rgb8(120, 60, 30));
  // With y down, angles from pi to 2 pi run over the top, so this half circle is the handle above
  // the cap.
  c.fill(Shape::arc(f.p(0.5f, 0.22f), f.d(0.09f), kPi, 2 * kPi, f.d(0.025f)), Color::rgb8(90, 50, 30));
  c.fill(f.line({{0.5f, 0.79f}, {0.5f, 0.88f}}, 0.02f), Color::rgb8(236, 96, 40));
  shine(c, f, 0.4f, 0.42f, 0.04f, 0.1f);
}

void pebbles(Canvas& c, const Frame& f, int app) {
  // Rows hold centre x, centre y and the two radii. They run from the bottom stone to the top one,
  // so each higher stone overlaps the one it rests on.
  const float stones[3][4] = {{0.5f, 0.74f, 0.3f, 0.11f}, {0.5f, 0.55f, 0.22f, 0.095f}, {0.5f, 0.38f, 0.15f, 0.08f}};
  for (int i = 0; i < 3; ++i) {
    const float* s = stones[i];
    Color tone = hsv(promoLook(app).accent, 0.18f + 0.1f * float(i), 0.9f - 0.08f * float(i));
    c.fill(f.ellipse(s[0], s[1] + 0.02f, s[2], s[3]), Color{0, 0, 0, 0.25f});
    // The light is placed by the wide radius, though the stone is much flatter. For the lowest
    // stone it sits at y = 0.62, just above the top edge at 0.63, so the shading runs mostly
    // downwards.
    c.fill(f.ellipse(s[0], s[1], s[2], s[3]), f.ball(s[0], s[1], s[2], lighter(tone, 0.5f), darker(tone, 0.35f)));
    shine(c, f, s[0] - s[2] * 0.4f, s[1] - s[3] * 0.4f, s[2] * 0.25f, s[3] * 0.22f);
  }
  c.fill(f.ellipse(0.3f, 0.86f, 0.08f, 0.025f), Color::rgb8(120, 200, 120));
  c.fill(f.ellipse(0.72f, 0.87f, 0.1f, 0.025f), Color::rgb8(100, 180, 110));
}

void planetAndComet(Canvas& c, const Frame& f, int app) {
  c.glow(f.line({{0.12f, 0.14f}, {0.3f, 0.3f}}, 0.03f), f.d(0.06f), Color::rgb8(190, 230, 255), 0.6f);
  c.fill(f.circle(0.3f, 0.3f, 0.06f), Color::rgb8(240, 250, 255));
  Shape planet = f.circle(0.56f, 0.58f, 0.24f);
  c.fill(planet, f.ball(0.56f, 0.58f, 0.24f, accent(app, 0.4f, 1), accent(app, 0.9f, 0.5f)));
  // A negative angle lifts the right-hand end, as y points down. The ring is stroked after the
  // planet, so its whole loop passes in front.
  Shape ring = Shape::ellipse(f.p(0.56f, 0.58f), f.d(0.38f), f.d(0.09f)).rotated(-0.35f, f.p(0.56f, 0.58f));
  c.stroke(ring, f.d(0.035f), Color::rgb8(255, 230, 160));
  c.fill(f.rect(0.42f, 0.42f, 0.12f, 0.1f, 0.05f), Color::rgb8(210, 150, 80));  // the parcel
  c.stroke(f.line({{0.48f, 0.42f}, {0.48f, 0.52f}}, 0.01f), f.d(0.012f), Color::rgb8(120, 70, 30));
}

void tiles(Canvas& c, const Frame& f, int app) {
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Shifts the hue by -0.04, 0 or +0.04. The index runs 0 1 2, then 2 0 1, then 1 2 0, so no
      // row or column repeats a shade.
      float hue = promoLook(app).accent + 0.04f * float((x + 2 * y) % 3) - 0.04f;
      // A step of 0.23 with tiles of 0.2 leaves gaps of 0.03 and fills 0.17 to 0.83, which centres
      // the grid. The gradient below uses the same row offset, so each tile gets the full
      // light-to-dark run.
      Shape tile = f.rect(0.17f + 0.23f * float(x), 0.17f + 0.23f * float(y), 0.2f, 0.2f, 0.05f);
      c.fill(tile, f.vertical(0.17f + 0.23f * float(y), 0.37f + 0.23f * float(y), hsv(hue, 0.35f, 1), hsv(hue, 0.7f, 0.7f)));
      c.stroke(tile, f.d(0.012f), Color{1, 1, 1, 0.6f});
    }
  c.fill(f.circle(0.4f, 0.4f, 0.03f), Color{1, 1, 1, 0.8f});
}

void snail(Canvas& c, const Frame& f, int app) {
  c.fill(f.rect(0.16f, 0.64f, 0.7f, 0.14f, 0.07f), f.vertical(0.64f, 0.78f, Color::rgb8(190, 230, 140), Color::rgb8(110, 170, 80)));
  c.fill(f.line({{0.76f, 0.66f}, {0.8f, 0.44f}}, 0.025f), Color::rgb8(140, 200, 100));
  c.fill(f.line({{0.82f, 0.68f}, {0.9f, 0.48f}}, 0.025f), Color::rgb8(140, 200, 100));
  // The eyes repeat the far ends of the two stalks above; move them together.
  for (Vec2 e : {Vec2{0.8f, 0.44f}, Vec2{0.9f, 0.48f}}) c.fill(f.circle(e.x, e.y, 0.03f), Color::rgb8(40, 40, 50));
  Shape shell = f.circle(0.46f, 0.5f, 0.24f);
  c.fill(shell, f.ball(0.46f, 0.5f, 0.24f, accent(app, 0.35f, 1), accent(app, 0.85f, 0.6f)));
  // Radius and start angle of three nested arcs. Each sweeps 1.6 pi and leaves a gap of a fifth of
  // a turn; starting each inner arc 0.6 radians later turns the gaps and suggests a spiral.
  const float turns[3][2] = {{0.17f, 0.0f}, {0.11f, 0.6f}, {0.05f, 1.2f}};
  for (const auto& t : turns)
    c.fill(Shape::arc(f.p(0.46f, 0.5f), f.d(t[0]), t[1], t[1] + 1.6f * kPi, f.d(0.03f)), Color{0.35f, 0.12f, 0.05f, 0.55f});
}

void kite(Canvas& c, const Frame& f, int app) {
  c.stroke(f.line({{0.5f, 0.7f}, {0.42f, 0.8f}, {0.56f, 0.88f}, {0.46f, 0.96f}}, 0.012f), f.d(0.012f), Color::rgb8(255, 255, 255));
  // The corners are listed in crossing order, so the outline intersects itself and fills as two
  // triangles, a bow. Walking round the corners in turn would give a plain rectangle.
  for (Vec2 b : {Vec2{0.43f, 0.8f}, Vec2{0.55f, 0.88f}})
    c.fill(Shape::polygon({f.p(b.x - 0.04f, b.y - 0.03f), f.p(b.x + 0.04f, b.y + 0.03f), f.p(b.x + 0.04f, b.y - 0.03f),
                           f.p(b.x - 0.04f, b.y + 0.03f)}), accent(app, 0.8f, 1));
  const Vec2 top{0.5f, 0.1f}, right{0.78f, 0.38f}, bottom{0.5f, 0.72f}, left{0.22f, 0.38f}, mid{0.5f, 0.38f};
  c.fill(f.poly({top, right, mid}), accent(app, 0.75f, 1));
  c.fill(f.poly({right, bottom, mid}), accent(app, 0.9f, 0.7f));
  // Half a turn away is the opposite hue. The sum may pass 1, as hsv() wraps it: accent 0.97 gives
  // 1.47, which acts as 0.47.
  c.fill(f.poly({bottom, left, mid}), hsv(promoLook(app).accent + 0.5f, 0.7f, 0.95f));
  c.fill(f.poly({left, top, mid}), hsv(promoLook(app).accent + 0.5f, 0.5f, 1));
  // The outline comes last, to cover the outer edges of the four panels.
  c.stroke(f.poly({top, right, bottom, left}), f.d(0.015f), Color::rgb8(60, 40, 30));
}

void bee(Canvas& c, const Frame& f, int) {
  c.fill(f.ellipse(0.4f, 0.32f, 0.14f, 0.1f).rotated(-0.5f, f.p(0.4f, 0.32f)), Color{0.9f, 0.97f, 1, 0.8f});
  c.fill(f.ellipse(0.6f, 0.3f, 0.14f, 0.1f).rotated(0.5f, f.p(0.6f, 0.3f)), Color{0.9f, 0.97f, 1, 0.8f});
  Shape body = f.ellipse(0.5f, 0.56f, 0.27f, 0.19f);
  c.fill(body, f.ball(0.5f, 0.56f, 0.27f, Color::rgb8(255, 236, 120), Color::rgb8(214, 140, 20)));
  // The stripes run from y = 0.3 to 0.8 while the body covers 0.37 to 0.75, so the clip cuts them
  // to its curve. It has to be lifted before the outline and the eye are painted.
  c.clip(body);
  for (float x : {0.42f, 0.56f}) c.fill(f.rect(x, 0.3f, 0.06f, 0.5f, 0), Color::rgb8(70, 46, 20));
  c.unclip();
  c.stroke(body, f.d(0.02f), Color::rgb8(120, 76, 16));
  c.fill(f.circle(0.7f, 0.5f, 0.035f), Color::rgb8(40, 30, 20));
  c.fill(f.circle(0.71f, 0.49f, 0.012f), Color::white());
  for (float x : {0.35f, 0.5f, 0.63f}) c.fill(f.circle(x, 0.58f, 0.018f), Color::rgb8(200, 160, 80));  // rivets
}

void crystal(Canvas& c, const Frame& f, int app) {
  const Vec2 o = f.p(0.5f, 0.5f);
  c.glow(Shape::circle(o, f.d(0.1f)), f.d(0.25f), accent(app, 0.4f, 1), 0.5f);
  for (int i = 0; i < 6; ++i) {
    // Starts straight up and steps by 60 degrees, giving a six-armed flake.
    float a = float(i) * kPi / 3 - kPi / 2;
    Vec2 tip = polar(o, f.d(0.36f), a), knee = polar(o, f.d(0.22f), a);
    // The stem and its two side twigs are united so that the stroke follows their common outline;
    // stroked separately, their edges would show across the joints.
    Shape arm = Shape::unite(Shape::polyline({o, tip}, f.d(0.05f)),
                             Shape::unite(Shape::polyline({knee, polar(knee, f.d(0.1f), a - 0.8f)}, f.d(0.035f)),
                                          Shape::polyline({knee, polar(knee, f.d(0.1f), a + 0.8f)}, f.d(0.035f))));
    c.fill(arm, Color::rgb8(230, 248, 255));
    c.stroke(arm, f.d(0.012f), accent(app, 0.7f, 0.8f));
  }
  // Painted after the arms to cover the centre, where their outlines run into each other.
  c.fill(Shape::polygon(regularPolygon(o, f.d(0.07f), 6, 0)), accent(app, 0.5f, 1));
}

void dunes(Canvas& c, const Frame& f, int) {
  c.glow(f.circle(0.66f, 0.32f, 0.14f), f.d(0.12f), Color::rgb8(255, 200, 90), 0.6f);
  c.fill(f.circle(0.66f, 0.32f, 0.14f), f.ball(0.66f, 0.32f, 0.14f, Color::rgb8(255, 250, 200), Color::rgb8(255, 170, 40)));
  // Both dunes are ellipses that reach past the unit square, the left one to x = -0.3 and the
  // right one to 1.35. Without this clip they would spill outside the emblem.
  c.clip(f.rect(0.05f, 0.05f, 0.9f, 0.9f, 0.1f));
  c.fill(f.ellipse(0.25f, 0.95f, 0.55f, 0.32f), f.vertical(0.63f, 0.95f, Color::rgb8(250, 210, 120), Color::rgb8(200, 130, 50)));
  c.fill(f.ellipse(0.85f, 1.0f, 0.5f, 0.28f), f.vertical(0.72f, 1.0f, Color::rgb8(240, 180, 90), Color::rgb8(170, 100, 40)));
  c.unclip();
  c.fill(f.line({{0.2f, 0.6f}, {0.27f, 0.56f}}, 0.03f), Color::rgb8(90, 50, 40));  // the runner
  c.fill(f.circle(0.28f, 0.52f, 0.03f), Color::rgb8(90, 50, 40));
}

void fruit(Canvas& c, const Frame& f, int) {
  // The two circles cross at x = 0.5, y = 0.38, which forms the notch the stem starts from.
  // Uniting them lets one gradient shade the whole fruit.
  Shape apple = Shape::unite(f.circle(0.41f, 0.58f, 0.22f), f.circle(0.59f, 0.58f, 0.22f));
  c.fill(apple, f.ball(0.5f, 0.58f, 0.3f, Color::rgb8(255, 150, 120), Color::rgb8(180, 20, 40)));
  c.fill(f.line({{0.5f, 0.38f}, {0.53f, 0.22f}}, 0.035f), Color::rgb8(110, 70, 30));
  c.fill(f.ellipse(0.64f, 0.27f, 0.11f, 0.05f).rotated(-0.5f, f.p(0.64f, 0.27f)), Color::rgb8(90, 190, 70));
  shine(c, f, 0.37f, 0.5f, 0.05f, 0.09f);
}

void lighthouse(Canvas& c, const Frame& f, int app) {
  // The sign mirrors the beam to the left and right. That also reverses the order of its corners,
  // which is harmless because the polygon fill counts crossings and ignores direction.
  for (float side : {-1.f, 1.f}) {
    Shape beam = f.poly({{0.5f, 0.27f}, {0.5f + 0.48f * side, 0.12f}, {0.5f + 0.48f * side, 0.4f}});
    // The far end keeps the same yellow at zero alpha, so the beam fades out along its length and
    // adds nothing at its end.
    c.fill(beam, Paint::linear(f.p(0.5f, 0.27f), f.p(0.5f + 0.48f * side, 0.27f),
                               {{0, Color{1, 0.92f, 0.6f, 0.7f}}, {1, Color{1, 0.92f, 0.6f, 0}}}), 1, Blend::Add);
  }
  Shape tower = f.poly({{0.4f, 0.34f}, {0.6f, 0.34f}, {0.66f, 0.82f}, {0.34f, 0.82f}});
  c.fill(tower, Color::rgb8(245, 245, 240));
  // The stripes are 0.4 wide and the tower at most 0.32, so the clip gives them the tower's
  // slanted sides.
  c.clip(tower);
  for (float y : {0.42f, 0.62f}) c.fill(f.rect(0.3f, y, 0.4f, 0.09f, 0), Color::rgb8(220, 50, 60));
  c.unclip();
  c.fill(f.rect(0.42f, 0.2f, 0.16f, 0.14f, 0.03f), Color::rgb8(255, 230, 120));
  c.glow(f.rect(0.42f, 0.2f, 0.16f, 0.14f, 0.03f), f.d(0.08f), Color::rgb8(255, 220, 120), 0.7f);
  c.fill(f.poly({{0.38f, 0.2f}, {0.5f, 0.1f}, {0.62f, 0.2f}}), Color::rgb8(60, 60, 80));
  c.fill(f.rect(0.1f, 0.8f, 0.8f, 0.1f, 0.05f), accent(app, 0.7f, 0.8f));
}

void candle(Canvas& c, const Frame& f, int) {
  // The triangle's base at y = 0.34 is 0.16 wide and lies just inside the circle, so the two join
  // into a drop without a visible corner.
  Shape flame = Shape::unite(f.circle(0.5f, 0.36f, 0.085f), f.poly({{0.42f, 0.34f}, {0.5f, 0.12f}, {0.58f, 0.34f}}));
  c.glow(flame, f.d(0.16f), Color::rgb8(255, 170, 60), 0.6f);
  c.fill(flame, f.vertical(0.12f, 0.45f, Color::rgb8(255, 250, 200), Color::rgb8(255, 120, 30)));
  c.fill(f.circle(0.5f, 0.38f, 0.035f), Color::rgb8(255, 255, 240));
  c.fill(f.rect(0.36f, 0.47f, 0.28f, 0.38f, 0.04f), f.vertical(0.47f, 0.85f, Color::rgb8(255, 246, 226), Color::rgb8(220, 196, 160)));
  c.fill(f.ellipse(0.45f, 0.5f, 0.04f, 0.06f), Color::rgb8(255, 250, 240));  // a drip
  // The wick is painted after the wax and overlaps its top edge at 0.47, so it appears to be set
  // into the candle.
  c.fill(f.line({{0.5f, 0.44f}, {0.5f, 0.48f}}, 0.015f), Color::rgb8(60, 40, 30));
  c.fill(f.ellipse(0.5f, 0.86f, 0.22f, 0.05f), Color::rgb8(180, 140, 60));
}

void flower(Canvas& c, const Frame& f, int app) {
  c.fill(f.line({{0.5f, 0.55f}, {0.48f, 0.92f}}, 0.035f), Color::rgb8(80, 170, 70));
  c.fill(f.ellipse(0.6f, 0.78f, 0.1f, 0.04f).rotated(-0.5f, f.p(0.6f, 0.78f)), Color::rgb8(100, 190, 80));
  const Vec2 o = f.p(0.5f, 0.42f);
  for (int i = 0; i < 6; ++i) {
    float a = float(i) * kPi / 3;
    Vec2 at = polar(o, f.d(0.15f), a);
    // Turning a petal by its own angle about its own centre points its long axis outwards. The
    // gradient is anchored at the flower's centre instead, so the petals are lit as one bloom.
    // They begin 0.03 from the centre, under the disc painted last.
    c.fill(Shape::ellipse(at, f.d(0.12f), f.d(0.075f)).rotated(a, at), f.ball(0.5f, 0.42f, 0.3f, accent(app, 0.3f, 1), accent(app, 0.8f, 0.9f)));
  }
  c.fill(Shape::circle(o, f.d(0.09f)), f.ball(0.5f, 0.42f, 0.09f, Color::rgb8(255, 240, 140), Color::rgb8(230, 150, 30)));
}

void coral(Canvas& c, const Frame& f, int app) {
  Color pink = accent(app, 0.6f, 1);
  c.fill(f.line({{0.35f, 0.9f}, {0.33f, 0.6f}, {0.22f, 0.4f}}, 0.06f), pink);
  // This branch starts on the first one, and the fourth starts on the third. Moving a parent
  // branch means moving its child's first point too.
  c.fill(f.line({{0.34f, 0.66f}, {0.45f, 0.45f}, {0.44f, 0.3f}}, 0.05f), pink);
  c.fill(f.line({{0.36f, 0.9f}, {0.58f, 0.62f}, {0.62f, 0.42f}}, 0.06f), lighter(pink, 0.2f));
  c.fill(f.line({{0.58f, 0.64f}, {0.72f, 0.55f}}, 0.045f), lighter(pink, 0.2f));
  Shape fish = Shape::unite(f.ellipse(0.72f, 0.26f, 0.12f, 0.07f), f.poly({{0.58f, 0.26f}, {0.5f, 0.19f}, {0.5f, 0.33f}}));
  c.fill(fish, f.vertical(0.19f, 0.33f, Color::rgb8(255, 220, 80), Color::rgb8(250, 130, 30)));
  c.fill(f.circle(0.78f, 0.25f, 0.018f), Color::rgb8(30, 30, 40));
  for (Vec2 b : {Vec2{0.82f, 0.12f}, Vec2{0.88f, 0.05f}}) c.stroke(f.circle(b.x, b.y, 0.025f), f.d(0.01f), Color{1, 1, 1, 0.8f});
}

void moonAndStars(Canvas& c, const Frame& f, int app) {
  for (int i = 1; i < 3; ++i) {
    // The step of 0.213 is a third of the span from 0.18 to 0.82, so the lines fall at 0.393 and
    // 0.606 and mark out a grid of three by three.
    float t = 0.18f + 0.213f * float(i);
    c.fill(f.line({{t, 0.18f}, {t, 0.82f}}, 0.01f), Color{1, 1, 1, 0.25f});
    c.fill(f.line({{0.18f, t}, {0.82f, t}}, 0.01f), Color{1, 1, 1, 0.25f});
  }
  // Cutting a slightly smaller circle, shifted up and to the right, leaves a crescent that is
  // thickest at the lower left.
  Shape moon = Shape::subtract(f.circle(0.42f, 0.45f, 0.24f), f.circle(0.54f, 0.38f, 0.21f));
  c.glow(moon, f.d(0.08f), Color::rgb8(255, 240, 180), 0.5f);
  c.fill(moon, f.vertical(0.2f, 0.7f, Color::rgb8(255, 250, 210), Color::rgb8(250, 200, 90)));
  for (Vec2 s : {Vec2{0.7f, 0.3f}, Vec2{0.75f, 0.65f}, Vec2{0.56f, 0.78f}}) {
    Shape star = Shape::polygon(starPoints(f.p(s.x, s.y), f.d(0.07f), f.d(0.03f), 5, -kPi / 2));
    c.fill(star, accent(app, 0.3f, 1));
  }
}

void flame(Canvas& c, const Frame& f, int) {
  // Builds a drop from a circle and a triangle ending at height `tip`. The base corners, 0.93 r
  // sideways and 0.35 r up, are 0.994 r from the centre, just inside the circle, so no corner
  // sticks out where the shapes meet.
  auto drop = [&](float cx, float cy, float r, float tip) {
    return Shape::unite(f.circle(cx, cy, r), f.poly({{cx - r * 0.93f, cy - r * 0.35f}, {cx, tip}, {cx + r * 0.93f, cy - r * 0.35f}}));
  };
  Shape outer = drop(0.5f, 0.62f, 0.24f, 0.1f);
  c.glow(outer, f.d(0.14f), Color::rgb8(255, 120, 40), 0.6f);
  c.fill(outer, f.vertical(0.1f, 0.86f, Color::rgb8(255, 140, 60), Color::rgb8(220, 40, 30)));
  // The inner drops get smaller and sit lower, which keeps a thicker band of the outer colour at
  // the top.
  c.fill(drop(0.5f, 0.67f, 0.16f, 0.3f), Color::rgb8(255, 180, 60));
  c.fill(drop(0.5f, 0.72f, 0.09f, 0.5f), Color::rgb8(255, 240, 170));
  for (float x : {0.44f, 0.56f}) c.fill(f.ellipse(x, 0.62f, 0.022f, 0.032f), Color::rgb8(70, 20, 20));
}

void marbles(Canvas& c, const Frame& f, int app) {
  c.fill(f.poly({{0.38f, 0.62f}, {0.7f, 0.12f}, {1.0f, 0.62f}}), Color::rgb8(120, 130, 160));
  // The snowcap shares the mountain's peak, and its corners at y = 0.28 lie on the mountain's
  // slopes; change the two polygons together.
  c.fill(f.poly({{0.6f, 0.28f}, {0.7f, 0.12f}, {0.8f, 0.28f}, {0.74f, 0.25f}, {0.7f, 0.3f}, {0.65f, 0.25f}}), Color::rgb8(240, 244, 255));
  c.fill(f.line({{0.08f, 0.5f}, {0.5f, 0.68f}, {0.92f, 0.86f}}, 0.05f), Color::rgb8(150, 100, 60));
  c.fill(f.line({{0.08f, 0.5f}, {0.5f, 0.68f}, {0.92f, 0.86f}}, 0.018f), Color::rgb8(210, 160, 100));
  const float balls[3][3] = {{0.24f, 0.44f, 0.1f}, {0.5f, 0.55f, 0.12f}, {0.76f, 0.68f, 0.1f}};
  for (int i = 0; i < 3; ++i) {
    // Steps of 0.3 keep the three hues well apart: accent 0 gives 0, 0.3 and 0.6.
    float hue = promoLook(app).accent + 0.3f * float(i);
    c.fill(f.circle(balls[i][0], balls[i][1], balls[i][2]),
           f.ball(balls[i][0], balls[i][1], balls[i][2], hsv(hue, 0.25f, 1), hsv(hue, 0.9f, 0.55f)));
    shine(c, f, balls[i][0] - balls[i][2] * 0.35f, balls[i][1] - balls[i][2] * 0.4f, balls[i][2] * 0.3f, balls[i][2] * 0.2f);
  }
}

void gem(Canvas& c, const Frame& f, int app) {
  const Vec2 o = f.p(0.5f, 0.5f);
  // A rotation of pi / 6 puts corners at the top and bottom and upright sides at the left and
  // right. The smaller hexagon below uses the same rotation to stay parallel.
  Shape stone = Shape::polygon(regularPolygon(o, f.d(0.34f), 6, kPi / 6));
  c.glow(stone, f.d(0.1f), accent(app, 0.5f, 1), 0.5f);
  c.fill(stone, f.ball(0.5f, 0.5f, 0.34f, accent(app, 0.3f, 1), accent(app, 0.9f, 0.55f)));
  c.fill(Shape::polygon(regularPolygon(o, f.d(0.18f), 6, kPi / 6)), Color{1, 1, 1, 0.3f});
  c.stroke(stone, f.d(0.02f), Color{1, 1, 1, 0.6f});
  shine(c, f, 0.4f, 0.36f, 0.06f, 0.035f);
}

using Motif = void (*)(Canvas&, const Frame&, int);
// The position in this table is the app number. If kPromoArtCount grows without a new entry here,
// the table still compiles but ends in a null pointer that paintPromoMotif() would call.
constexpr std::array<Motif, kPromoArtCount> kMotifs{lantern, pebbles,  planetAndComet, tiles,        snail, kite,
                                                    bee,     crystal,  dunes,          fruit,        lighthouse,
                                                    candle,  flower,   coral,          moonAndStars, flame, marbles, gem};

// Background hue and accent per app, in the order of kMotifs. A forgotten entry becomes {0, 0},
// which paints in red without any error.
constexpr std::array<PromoLook, kPromoArtCount> kLooks{{{0.62f, 0.08f}, {0.36f, 0.3f}, {0.7f, 0.55f}, {0.5f, 0.47f},
                                                        {0.3f, 0.9f}, {0.56f, 0.97f}, {0.1f, 0.12f}, {0.58f, 0.55f},
                                                        {0.07f, 0.1f}, {0.28f, 0.0f}, {0.64f, 0.6f}, {0.78f, 0.1f},
                                                        {0.32f, 0.88f}, {0.52f, 0.95f}, {0.68f, 0.14f}, {0.0f, 0.05f},
                                                        {0.45f, 0.0f}, {0.75f, 0.8f}}};

}  // namespace

// The cast and remainder keep any number in range: 18 comes back to entry 0, and a negative one
// lands on some valid entry.
PromoLook promoLook(int app) { return kLooks[size_t(app) % kLooks.size()]; }

void paintPromoMotif(Canvas& c, int app, Vec2 corner, float size) {
  size_t which = size_t(app) % kMotifs.size();
  // Passes the reduced index rather than app, so the colours a motif looks up belong to the emblem
  // chosen.
  kMotifs[which](c, Frame{corner, size}, int(which));
}

}  // namespace content
