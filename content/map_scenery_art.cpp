// The scenery along each world's path, and the summit at the end of the last world.
#include <cmath>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/map_art.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// Colours depend on y alone. Callers pass the top and bottom of what they fill, so that the shape
// shows the whole range.
Paint vertical(float y0, float y1, Color top, Color bottom) { return Paint::linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}}); }

// Has to be called before the prop's own shapes, or it would darken them instead of lying behind.
void shadow(Canvas& c, Vec2 at, float rx, float ry, float opacity = 0.3f) {
  c.fill(Shape::ellipse(at, rx, ry), Paint::radial(at, rx, {{0, withAlpha(Color::black(), opacity)}, {1, withAlpha(Color::black(), 0)}}));
}

// Joins the circles into one shape, so a translucent fill does not darken where they overlap and
// an outline follows the outer edge alone. The list must not be empty, as its first entry is read
// to start the union; uniting that circle again in the loop changes nothing.
Shape puffs(std::initializer_list<Vec2> centres, float r) {
  Shape all = Shape::circle(*centres.begin(), r);
  for (Vec2 p : centres) all = Shape::unite(all, Shape::circle(p, r));
  return all;
}

void tree(Canvas& c) {
  shadow(c, {0.52f, 0.9f}, 0.3f, 0.07f);
  // The trunk goes up to 0.55, behind the crown, which reaches down to 0.7 and is painted over it,
  // so no gap shows between them.
  c.fill(Shape::roundRect(0.45f, 0.55f, 0.1f, 0.36f, 0.03f), vertical(0.55f, 0.9f, Color::rgb8(150, 96, 50), Color::rgb8(90, 54, 26)));
  const Shape crown = puffs({{0.5f, 0.32f}, {0.33f, 0.45f}, {0.67f, 0.45f}, {0.5f, 0.5f}}, 0.2f);
  c.fill(crown, vertical(0.1f, 0.7f, Color::rgb8(120, 200, 80), Color::rgb8(34, 110, 46)));
  c.fill(Shape::circle({0.42f, 0.27f}, 0.08f), Color::white(), 0.18f, Blend::Add);
  c.stroke(crown, 0.015f, Color::rgb8(20, 70, 30), 0.6f);
}

void flowers(Canvas& c, Color petal) {
  shadow(c, {0.5f, 0.78f}, 0.3f, 0.06f, 0.2f);
  c.fill(puffs({{0.35f, 0.7f}, {0.5f, 0.66f}, {0.65f, 0.7f}}, 0.12f), Color::rgb8(60, 140, 60));
  for (Vec2 o : {Vec2{0.32f, 0.56f}, Vec2{0.5f, 0.5f}, Vec2{0.68f, 0.58f}, Vec2{0.42f, 0.66f}, Vec2{0.6f, 0.68f}}) {
    // Five petals, 72 degrees apart. Neighbouring centres are about 0.053 apart and each petal is
    // 0.07 across, so they overlap into one blossom; the yellow disc then covers the small gap
    // left in the middle.
    for (int k = 0; k < 5; ++k) c.fill(Shape::circle(polar(o, 0.045f, float(k) * 2 * kPi / 5), 0.035f), petal);
    c.fill(Shape::circle(o, 0.03f), Color::rgb8(255, 210, 60));
  }
}

// The default snow colour is fully transparent, which means no snow cap.
void rock(Canvas& c, Color light, Color dark, Color snow = Color::clear()) {
  shadow(c, {0.52f, 0.82f}, 0.34f, 0.08f);
  const Shape boulder = Shape::polygon({{0.2f, 0.8f}, {0.24f, 0.52f}, {0.42f, 0.36f}, {0.64f, 0.4f}, {0.8f, 0.58f}, {0.82f, 0.8f}});
  c.fill(boulder, Paint::linear({0.3f, 0.35f}, {0.7f, 0.85f}, {{0, light}, {1, dark}}));
  // The cap's corners sit just inside the boulder's upper edge, and the outline is stroked
  // afterwards so that it stays visible over the snow.
  if (snow.a > 0) c.fill(Shape::polygon({{0.26f, 0.53f}, {0.42f, 0.38f}, {0.63f, 0.42f}, {0.76f, 0.56f}, {0.5f, 0.5f}}), snow);
  c.stroke(boulder, 0.015f, darker(dark, 0.4f), 0.6f);
}

void cactus(Canvas& c) {
  shadow(c, {0.5f, 0.9f}, 0.24f, 0.05f);
  const Color light = Color::rgb8(110, 190, 90), dark = Color::rgb8(40, 110, 60);
  // Trunk, arms and joints are united before painting, so that one gradient and one outline cover
  // the whole plant without lines where the parts meet.
  Shape body = Shape::unite(Shape::roundRect(0.43f, 0.2f, 0.14f, 0.7f, 0.07f), Shape::roundRect(0.26f, 0.38f, 0.1f, 0.26f, 0.05f));
  body = Shape::unite(body, Shape::roundRect(0.64f, 0.3f, 0.1f, 0.26f, 0.05f));
  // Short bars tie the arms to the trunk. The left one runs from 0.3 to 0.47, overlapping the arm
  // (up to 0.36) and the trunk (from 0.43), and ends level with the arm's foot at 0.64.
  body = Shape::unite(body, Shape::unite(Shape::roundRect(0.3f, 0.56f, 0.17f, 0.08f, 0.04f), Shape::roundRect(0.55f, 0.48f, 0.15f, 0.08f, 0.04f)));
  c.fill(body, Paint::linear({0.3f, 0}, {0.75f, 0}, {{0, light}, {1, dark}}));
  c.stroke(body, 0.014f, Color::rgb8(24, 70, 40), 0.7f);
  c.fill(Shape::circle({0.5f, 0.2f}, 0.04f), Color::rgb8(255, 120, 160));
}

void oasis(Canvas& c) {
  c.fill(Shape::ellipse({0.5f, 0.62f}, 0.38f, 0.2f), Color::rgb8(214, 170, 100));
  // Smaller than the sand below it by 0.06 across and 0.05 down, which leaves a beach all round.
  c.fill(Shape::ellipse({0.5f, 0.62f}, 0.32f, 0.15f), Paint::radial({0.45f, 0.58f}, 0.35f, {{0, Color::rgb8(120, 230, 255)}, {1, Color::rgb8(20, 120, 190)}}));
  c.fill(Shape::ellipse({0.4f, 0.58f}, 0.1f, 0.03f), Color::white(), 0.5f, Blend::Add);
  c.fill(puffs({{0.22f, 0.52f}, {0.8f, 0.56f}}, 0.07f), Color::rgb8(70, 150, 70));
}

void pine(Canvas& c) {
  shadow(c, {0.52f, 0.9f}, 0.26f, 0.06f);
  c.fill(Shape::roundRect(0.46f, 0.76f, 0.08f, 0.14f, 0.02f), Color::rgb8(110, 76, 50));
  // Tiers go from top to bottom, each wider and painted over the one before. Their tops are at
  // 0.12, 0.30 and 0.48 and each is 0.34 high, so neighbours overlap by 0.16.
  for (int tier = 0; tier < 3; ++tier) {
    const float top = 0.12f + 0.18f * float(tier), half = 0.16f + 0.08f * float(tier);
    const Shape t = Shape::polygon({{0.5f, top}, {0.5f + half, top + 0.34f}, {0.5f - half, top + 0.34f}});
    c.fill(t, vertical(top, top + 0.34f, Color::rgb8(60, 130, 110), Color::rgb8(20, 76, 70)));
    // At 0.16 below its top a tier is 0.47 of half wide on either side, and the snow 0.5, so the
    // snow hangs slightly over the edges.
    c.fill(Shape::polygon({{0.5f, top}, {0.5f + half * 0.5f, top + 0.16f}, {0.5f - half * 0.5f, top + 0.16f}}), Color::white(), 0.95f);
  }
}

void crystals(Canvas& c, Color light, Color dark, bool glowing) {
  shadow(c, {0.5f, 0.84f}, 0.3f, 0.06f);
  // One tilt and one height per shard; both arrays need as many entries as the loop has steps.
  const float angles[] = {-0.35f, 0.f, 0.4f};
  const float heights[] = {0.38f, 0.55f, 0.34f};
  for (int i = 0; i < 3; ++i) {
    const Vec2 base{0.36f + 0.14f * float(i), 0.82f};
    // Built upright, then turned about the middle of its own foot, so the shard stays planted at y
    // = 0.82 whatever its angle.
    const Shape shard = Shape::polygon({{base.x - 0.06f, base.y}, {base.x - 0.05f, base.y - heights[i] * 0.75f},
                                        {base.x, base.y - heights[i]}, {base.x + 0.05f, base.y - heights[i] * 0.75f},
                                        {base.x + 0.06f, base.y}}).rotated(angles[i], base);
    if (glowing) c.glow(shard, 0.06f, light, 0.5f);
    // The gradient is placed in picture coordinates, not per shard, so the three shards look lit
    // by the same light.
    c.fill(shard, Paint::linear({0.3f, 0.3f}, {0.7f, 0.8f}, {{0, lighter(light, 0.4f)}, {1, dark}}));
    c.stroke(shard, 0.01f, Color::white(), 0.5f, Blend::Add);
  }
}

void snowman(Canvas& c) {
  shadow(c, {0.5f, 0.88f}, 0.26f, 0.06f);
  const Paint snow = Paint::radial({0.42f, 0.4f}, 0.6f, {{0, Color::white()}, {1, Color::rgb8(180, 206, 236)}});
  c.fill(Shape::circle({0.5f, 0.68f}, 0.19f), snow);
  c.fill(Shape::circle({0.5f, 0.38f}, 0.14f), snow);
  c.fill(Shape::circle({0.45f, 0.35f}, 0.018f), Color::rgb8(30, 30, 40));
  c.fill(Shape::circle({0.55f, 0.35f}, 0.018f), Color::rgb8(30, 30, 40));
  c.fill(Shape::polygon({{0.5f, 0.39f}, {0.62f, 0.42f}, {0.5f, 0.43f}}), Color::rgb8(255, 140, 30));
  // Painted last to hide the join: the body starts at 0.49 and the head ends at 0.52, both within
  // the scarf's 0.48 to 0.53.
  c.fill(Shape::roundRect(0.36f, 0.48f, 0.28f, 0.05f, 0.02f), Color::rgb8(220, 50, 60));
}

void lavaPool(Canvas& c) {
  c.fill(Shape::ellipse({0.5f, 0.62f}, 0.4f, 0.22f), Color::rgb8(40, 24, 30));
  const Shape pool = Shape::ellipse({0.5f, 0.62f}, 0.32f, 0.15f);
  // Laid between the dark crust and the lava, so the light spills onto the crust while the pool
  // keeps its own colours.
  c.glow(pool, 0.1f, Color::rgb8(255, 120, 20), 0.6f);
  c.fill(pool, Paint::radial({0.5f, 0.6f}, 0.34f, {{0, Color::rgb8(255, 240, 140)}, {0.5f, Color::rgb8(255, 140, 20)}, {1, Color::rgb8(200, 40, 10)}}));
  c.fill(Shape::circle({0.4f, 0.6f}, 0.03f), Color::rgb8(255, 250, 200), 0.8f);
}

void vent(Canvas& c) {
  shadow(c, {0.5f, 0.86f}, 0.32f, 0.07f);
  const Shape cone = Shape::polygon({{0.2f, 0.84f}, {0.42f, 0.42f}, {0.58f, 0.42f}, {0.8f, 0.84f}});
  c.fill(cone, Paint::linear({0.3f, 0.4f}, {0.7f, 0.85f}, {{0, Color::rgb8(110, 80, 80)}, {1, Color::rgb8(36, 22, 28)}}));
  c.glow(Shape::ellipse({0.5f, 0.43f}, 0.08f, 0.03f), 0.08f, Color::rgb8(255, 140, 30), 0.9f);
  // The puffs are one shape, so at half opacity the smoke stays even where they overlap.
  c.fill(puffs({{0.5f, 0.26f}, {0.42f, 0.18f}, {0.56f, 0.1f}}, 0.07f), Color::rgb8(120, 100, 110), 0.5f);
}

void cloud(Canvas& c) {
  const Shape body = puffs({{0.3f, 0.6f}, {0.45f, 0.48f}, {0.62f, 0.5f}, {0.74f, 0.62f}, {0.5f, 0.64f}}, 0.16f);
  // The cloud's own outline, moved down and painted first, shows as a violet edge along its
  // underside.
  c.fill(body.moved({0, 0.04f}), Color::rgb8(60, 40, 120), 0.35f);
  c.fill(body, vertical(0.32f, 0.8f, Color::white(), Color::rgb8(196, 180, 250)));
}

void island(Canvas& c) {
  const Shape rockBase = Shape::polygon({{0.2f, 0.56f}, {0.8f, 0.56f}, {0.6f, 0.86f}, {0.5f, 0.94f}, {0.42f, 0.84f}});
  c.fill(rockBase, vertical(0.56f, 0.94f, Color::rgb8(150, 120, 170), Color::rgb8(60, 40, 90)));
  // The grass covers the flat top edge of the rock at 0.56, and the tree's trunk ends at that same
  // height.
  c.fill(Shape::ellipse({0.5f, 0.56f}, 0.31f, 0.07f), Color::rgb8(110, 200, 110));
  c.fill(Shape::roundRect(0.56f, 0.36f, 0.05f, 0.2f, 0.02f), Color::rgb8(120, 80, 60));
  c.fill(puffs({{0.58f, 0.3f}, {0.5f, 0.36f}, {0.66f, 0.36f}}, 0.08f), Color::rgb8(90, 190, 110));
}

void starCluster(Canvas& c) {
  c.glow(Shape::circle({0.5f, 0.5f}, 0.05f), 0.3f, Color::rgb8(200, 170, 255), 0.4f);
  // The twinkle centred at x = 0.5 gets twice the size of the others. The exact comparison works
  // because both sides are the same literal; moving the middle star means changing the test too.
  for (Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{0.3f, 0.34f}, Vec2{0.7f, 0.66f}, Vec2{0.66f, 0.3f}})
    paintTwinkle(c, at, at.x == 0.5f ? 0.2f : 0.1f, Color::rgb8(255, 250, 220));
}

void planet(Canvas& c) {
  const Shape ball = Shape::circle({0.5f, 0.5f}, 0.22f);
  c.glow(ball, 0.08f, Color::rgb8(255, 170, 220), 0.35f);
  c.fill(ball, Paint::radial({0.42f, 0.42f}, 0.3f, {{0, Color::rgb8(255, 200, 230)}, {1, Color::rgb8(170, 70, 170)}}));
  // Stroked over the finished ball, so the ring passes in front of it and reaches 0.16 beyond it
  // on both sides.
  c.stroke(Shape::ellipse({0.5f, 0.52f}, 0.38f, 0.09f), 0.03f, Color::rgb8(255, 230, 170), 0.85f);
}

}  // namespace

// Gives an empty image when px is not positive. Each prop paints back to front within the unit
// square.
eng::Image drawMapProp(int world, int kind, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  // Turns the pair into one number, with worlds counted from 1 and kinds from 0. The cases are
  // laid out four to a world, so they line up only if kMapPropKinds is 4: world 3, kind 2 gives 2
  // * 4 + 2 = 10, the snowman. A kind past the last would slip into the next world's props.
  switch ((world - 1) * kMapPropKinds + kind) {
    case 0: tree(c); break;
    case 1: c.fill(puffs({{0.35f, 0.6f}, {0.5f, 0.5f}, {0.65f, 0.6f}, {0.5f, 0.66f}}, 0.17f), vertical(0.3f, 0.8f, Color::rgb8(110, 190, 80), Color::rgb8(40, 110, 50))); break;
    case 2: flowers(c, Color::rgb8(255, 120, 160)); break;
    case 3: rock(c, Color::rgb8(200, 200, 190), Color::rgb8(110, 110, 110)); break;
    case 4: cactus(c); break;
    case 5: rock(c, Color::rgb8(236, 160, 100), Color::rgb8(150, 80, 44)); break;
    case 6: flowers(c, Color::rgb8(255, 236, 120)); break;
    case 7: oasis(c); break;
    case 8: pine(c); break;
    case 9: crystals(c, Color::rgb8(170, 230, 255), Color::rgb8(60, 130, 200), false); break;
    case 10: snowman(c); break;
    case 11: rock(c, Color::rgb8(170, 180, 200), Color::rgb8(90, 100, 130), Color::white()); break;
    case 12: lavaPool(c); break;
    case 13: rock(c, Color::rgb8(100, 80, 86), Color::rgb8(34, 22, 28)); break;
    case 14: crystals(c, Color::rgb8(255, 140, 60), Color::rgb8(160, 30, 20), true); break;
    case 15: vent(c); break;
    case 16: cloud(c); break;
    case 17: island(c); break;
    case 18: starCluster(c); break;
    // Serves number 19, the last prop of world 5, and also any number outside the list, so a wrong
    // world or kind still yields a picture.
    default: planet(c); break;
  }
  return c.image();
}

eng::Image drawMapSummit(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(w));
  // The height in widths: 200 by 300 pixels gives 1.5. Vertical positions are multiplied by H to
  // follow the picture's proportions, while x values and the puffs' radius stay in widths.
  const float H = c.h();
  const Shape base = puffs({{0.2f, H * 0.8f}, {0.4f, H * 0.74f}, {0.6f, H * 0.74f}, {0.8f, H * 0.8f}, {0.5f, H * 0.84f}}, 0.16f);
  c.fill(base, vertical(H * 0.6f, H, Color::white(), Color::rgb8(190, 170, 250)));
  // Shared by both towers and the middle block, so the shading runs on from left to right across
  // the whole castle.
  const Paint wall = Paint::linear({0.3f, 0}, {0.7f, 0}, {{0, Color::rgb8(250, 240, 255)}, {1, Color::rgb8(190, 170, 230)}});
  for (float x : {0.26f, 0.64f}) {
    c.fill(Shape::roundRect(x, H * 0.36f, 0.1f, H * 0.38f, 0.01f), wall);
    // The roof overhangs the tower by 0.02 on both sides and starts slightly below the wall's top,
    // so no gap opens between them.
    c.fill(Shape::polygon({{x - 0.02f, H * 0.37f}, {x + 0.05f, H * 0.2f}, {x + 0.12f, H * 0.37f}}), Color::rgb8(200, 90, 255));
  }
  // Fills exactly the space between the towers, from 0.36 to 0.64, and stands on the same line,
  // 0.74 of the height.
  c.fill(Shape::roundRect(0.36f, H * 0.42f, 0.28f, H * 0.32f, 0.01f), wall);
  c.fill(Shape::polygon({{0.33f, H * 0.43f}, {0.5f, H * 0.12f}, {0.67f, H * 0.43f}}), Color::rgb8(170, 60, 230));
  c.fill(Shape::roundRect(0.46f, H * 0.58f, 0.08f, H * 0.16f, 0.04f), Color::rgb8(90, 50, 140));
  // The pennant's lower corner touches the tip of the main roof at 0.12 of the height, where the
  // twinkle is then placed.
  c.fill(Shape::polygon({{0.5f, H * 0.02f}, {0.5f, H * 0.12f}, {0.6f, H * 0.07f}}), Color::rgb8(255, 210, 60));
  paintTwinkle(c, {0.5f, H * 0.12f}, 0.08f, Color::rgb8(255, 250, 220));
  return c.image();
}

}  // namespace content
