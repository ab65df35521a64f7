// The pieces every world map has: level buttons, path stones, the marker and the gates between worlds.
#include <cmath>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/map_art.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;
// Points and lengths are fractions of the picture's width: each canvas below is given its pixel
// width as its scale, so the same numbers draw the same picture at any size.
constexpr Vec2 kCentre{0.5f, 0.5f};

// The first three shade the button's inner face from its lit spot outwards; rim fills the larger
// disc beneath, which stays visible as a ring.
struct DiscColors {
  Color light, base, dark, rim;
};

// Won ignores the theme, so a finished level looks the same in each world, while the other looks
// are built from the world's own colours.
DiscColors buttonColors(const MapTheme& t, MapButtonLook look) {
  switch (look) {
    case MapButtonLook::Locked:
      // Greys are mixed into the world's stone colours instead of replacing them, so a locked
      // button keeps a tint of its world.
      return {mix(t.stone, Color::rgb8(200, 200, 210), 0.4f), mix(t.stone, Color::rgb8(130, 130, 140), 0.5f),
              mix(t.stoneDark, Color::rgb8(70, 70, 80), 0.5f), darker(t.stoneDark, 0.4f)};
    case MapButtonLook::Open: return {t.openLight, t.open, t.openDark, Color::white()};
    case MapButtonLook::Won: return {palette::goldLight, palette::gold, palette::goldDark, Color::rgb8(255, 250, 220)};
  }
  // Reached when look holds a value outside the enumerators. It gives the Open colours, so the
  // function cannot run off its end without a result.
  return {t.openLight, t.open, t.openDark, Color::white()};
}

// A round, glossy button face lit from the upper left, on a soft drop shadow.
void paintDisc(Canvas& c, const DiscColors& k, float radius, bool glowing) {
  const Shape face = Shape::circle(kCentre, radius);
  // The shadow has the face's radius and shows because it is shifted right and down. At radius 0.4
  // its lowest point is 0.54 + 0.4 = 0.94, still inside the picture.
  c.fill(Shape::circle(kCentre + Vec2{0.015f, 0.04f}, radius), Paint::radial(kCentre + Vec2{0.015f, 0.04f}, radius * 1.15f,
         {{0, withAlpha(Color::black(), 0.45f)}, {0.85f, withAlpha(Color::black(), 0.3f)}, {1, withAlpha(Color::black(), 0)}}));
  // Comes before the face, which then covers whatever part of the halo falls beneath it.
  if (glowing) c.halo(face, 0.07f, k.light, 0.55f);
  c.fill(face, k.rim);
  // Shrinking by 13% of the radius leaves the rim visible: at 0.4 the inner face has radius 0.348
  // and the ring is 0.052 wide.
  const Shape inner = face.grown(-radius * 0.13f);
  // The gradient's centre lies up and left of the disc's, and 1.3 radii is just enough to reach
  // the far edge. At radius 0.4 that edge is 0.172 + 0.348 = 0.52 away, and 1.3 * 0.4 = 0.52, so
  // the full dark tone falls at the lower right.
  c.fill(inner, Paint::radial({0.4f, 0.36f}, radius * 1.3f, {{0, k.light}, {0.55f, k.base}, {1, k.dark}}));
  c.stroke(inner, 0.012f, darker(k.dark, 0.35f), 0.7f);
  // The gloss ellipse pokes slightly past the inner face at its upper left, so it is clipped to
  // keep it off the rim. The clip has to end before the last stroke, which runs along the outer
  // edge.
  c.clip(inner);
  c.fill(Shape::ellipse({0.45f, 0.33f}, radius * 0.62f, radius * 0.36f),
         Paint::linear({0, 0.2f}, {0, 0.5f}, {{0, withAlpha(Color::white(), 0.55f)}, {1, withAlpha(Color::white(), 0)}}));
  c.unclip();
  c.stroke(face, 0.014f, darker(k.rim, 0.45f), 0.6f);
}

// The start angle of -kPi / 2 points one tip straight up, as y grows downwards. The final growth
// makes the star a little larger than r, which matters when fitting it into a picture.
Shape starShape(Vec2 o, float r) { return Shape::polygon(starPoints(o, r, r * 0.48f, 5, -kPi / 2)).grown(r * 0.1f); }

}  // namespace

eng::Image drawMapButton(int world, MapButtonLook look, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const MapTheme& t = mapTheme(world);
  paintDisc(c, buttonColors(t, look), 0.4f, look == MapButtonLook::Open);
  if (look == MapButtonLook::Locked) {
    // Hairline cracks: a stone that has not been walked on yet.
    c.fill(Shape::polyline({{0.3f, 0.62f}, {0.38f, 0.66f}, {0.42f, 0.74f}}, 0.01f), t.stoneDark, 0.5f);
    c.fill(Shape::polyline({{0.64f, 0.3f}, {0.7f, 0.38f}}, 0.01f), t.stoneDark, 0.5f);
  }
  return c.image();
}

eng::Image drawPathStone(int world, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const MapTheme& t = mapTheme(world);
  const Shape stone = Shape::ellipse(kCentre, 0.42f, 0.32f);
  c.fill(stone.moved({0, 0.08f}), Color::black(), 0.3f);
  c.fill(stone, Paint::radial({0.4f, 0.36f}, 0.55f, {{0, lighter(t.stone, 0.3f)}, {1, t.stoneDark}}));
  // Tests the number as passed in, while mapTheme replaces an unknown world by the first. An
  // unknown world therefore gets the first world's stone without a glow.
  if (world == 5) c.glow(stone, 0.1f, t.patchLight, 0.5f);
  return c.image();
}

eng::Image drawPathTrail(int world, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const MapTheme& t = mapTheme(world);
  const Color ground = t.stone;
  // Nearly even out to 0.6 of the radius, then fading to nothing at 0.5, exactly where the circle
  // meets the picture's edge, so the dot has no visible border.
  c.fill(Shape::circle(kCentre, 0.5f), Paint::radial(kCentre, 0.5f, {{0, withAlpha(ground, 0.85f)}, {0.6f, withAlpha(ground, 0.75f)},
                                                                     {1, withAlpha(ground, 0)}}));
  return c.image();
}

eng::Image drawMapMarker(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  // Slightly below the middle, because a star with one tip up reaches a full radius upwards but
  // only about 0.81 of it (cos 36 degrees) downwards.
  const Vec2 o{0.5f, 0.52f};
  const Shape star = starShape(o, 0.36f);
  c.glow(star, 0.08f, palette::gold, 0.55f);
  c.fill(star, Paint::radial({0.4f, 0.36f}, 0.55f, {{0, palette::goldLight}, {0.5f, palette::gold}, {1, palette::goldDark}}));
  c.stroke(star, 0.025f, palette::goldDeep);
  // A friendly face: the marker is the player's companion on the map.
  for (float x : {0.43f, 0.57f}) {
    c.fill(Shape::ellipse({x, 0.5f}, 0.028f, 0.04f), Color::rgb8(70, 36, 10));
    // The glint is shifted the same way in both eyes, not mirrored, so they look lit from one
    // side.
    c.fill(Shape::circle({x + 0.008f, 0.488f}, 0.01f), Color::white());
  }
  // With y growing downwards, angles from 0 to kPi run through the lower half of the circle, which
  // makes a smile. Cutting 0.35 off both ends keeps it from being a full half circle.
  c.fill(Shape::arc({0.5f, 0.56f}, 0.06f, 0.35f, kPi - 0.35f, 0.018f), Color::rgb8(70, 36, 10));
  c.fill(Shape::circle({0.38f, 0.6f}, 0.03f), Color::rgb8(255, 130, 110), 0.5f);
  c.fill(Shape::circle({0.62f, 0.6f}, 0.03f), Color::rgb8(255, 130, 110), 0.5f);
  paintTwinkle(c, {0.36f, 0.36f}, 0.1f, Color::white(), 0.9f);
  return c.image();
}

eng::Image drawMarkerShadow(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(w));
  // Heights are measured in widths too: a 64 by 32 picture has c.h() = 0.5, which puts the centre
  // at (0.5, 0.25).
  const Vec2 o{0.5f, c.h() / 2};
  c.fill(Shape::ellipse(o, 0.48f, c.h() * 0.46f),
         Paint::radial(o, 0.48f, {{0, withAlpha(Color::black(), 0.45f)}, {1, withAlpha(Color::black(), 0)}}));
  return c.image();
}

// The colours come from the world the gate leads to, not the one it stands in; forward decides
// just the arrow's direction.
eng::Image drawWorldGate(int toWorld, bool forward, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const MapTheme& t = mapTheme(toWorld);
  const Shape ring = Shape::circle(kCentre, 0.46f);
  c.fill(ring.moved({0, 0.03f}), Color::black(), 0.3f);
  c.fill(ring, Paint::linear({0, 0.04f}, {0, 0.96f}, {{0, palette::goldLight}, {0.5f, palette::gold}, {1, palette::goldDark}}));
  // Leaves a gold ring between radius 0.39 and 0.46. The band in drawGateLock is sized to cover
  // it, so change the two together.
  const Shape hole = ring.grown(-0.07f);
  // The first and last stops are the same colour, so no seam shows where the sweep closes.
  c.fill(hole, Paint::conic(kCentre, 0, {{0, t.openDark}, {0.25f, t.open}, {0.5f, t.openLight}, {0.75f, t.open}, {1, t.openDark}}));
  c.fill(hole, Paint::radial(kCentre, 0.4f, {{0, withAlpha(Color::white(), 0.7f)}, {0.5f, withAlpha(t.openLight, 0.2f)}, {1, withAlpha(t.openDark, 0.4f)}}));
  c.stroke(hole, 0.015f, palette::goldDeep, 0.9f);
  const float dir = forward ? -1.f : 1.f;  // y grows downwards in the picture
  // Each y is an offset from 0.5 multiplied by dir, so the two arrows are mirror images. Forward
  // has its tip at 0.26 and its tail at 0.7; backward has them at 0.74 and 0.3.
  const Shape arrow = Shape::polygon({{0.5f, 0.5f + dir * 0.24f}, {0.68f, 0.5f + dir * 0.02f}, {0.57f, 0.5f + dir * 0.02f},
                                      {0.57f, 0.5f - dir * 0.2f}, {0.43f, 0.5f - dir * 0.2f}, {0.43f, 0.5f + dir * 0.02f},
                                      {0.32f, 0.5f + dir * 0.02f}}).grown(0.01f);
  c.fill(arrow.moved({0, 0.02f}), Color::black(), 0.35f);
  c.fill(arrow, Color::white());
  c.stroke(arrow, 0.018f, darker(t.openDark, 0.3f), 0.8f);
  return c.image();
}

// Drawn to lie over a picture from drawWorldGate of the same size: the radii are fractions of px,
// so they line up when both use the same px.
eng::Image drawGateLock(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  // A steel band over the portal's gold ring, riveted.
  const Shape rim = Shape::circle(kCentre, 0.425f);
  // A width of 0.08 centred on 0.425 spans 0.385 to 0.465, which overlaps the gold ring by 0.005
  // on both sides.
  c.stroke(rim, 0.08f, Paint::linear({0, 0.05f}, {0, 0.95f}, {{0, palette::steel}, {1, palette::steelDark}}));
  c.stroke(rim.grown(0.04f), 0.012f, palette::steelDark, 0.9f);
  c.stroke(rim.grown(-0.04f), 0.012f, palette::steelDark, 0.9f);
  for (int i = 0; i < 8; ++i) {
    // Steps of 45 degrees: rivet 0 is at the right, (0.925, 0.5), and rivet 2 at the bottom, (0.5,
    // 0.925).
    float a = float(i) * kPi / 4;
    c.fill(Shape::circle({0.5f + 0.425f * std::cos(a), 0.5f + 0.425f * std::sin(a)}, 0.018f), palette::steelDark);
  }
  // The padlock in the middle, well over half the picture across.
  constexpr float k = 0.62f;
  // Shrinks a position towards the centre, so the lock can be laid out in full-picture
  // coordinates. It handles positions alone, so lengths and radii need their own factor k. For
  // example, (0.26, 0.42) becomes about (0.351, 0.450).
  auto at = [](float x, float y) { return eng::Vec2{0.5f + (x - 0.5f) * k, 0.5f + (y - 0.5f) * k}; };
  // Angles kPi to 2 * kPi are the upper half of the circle. The arc's centre is level with the top
  // of the body, which is painted later and hides the shackle's ends.
  const Shape shackle = Shape::arc(at(0.5f, 0.42f), 0.17f * k, kPi, 2 * kPi, 0.075f * k);
  eng::Vec2 corner = at(0.26f, 0.42f);
  const Shape body = Shape::roundRect(corner.x, corner.y, 0.48f * k, 0.4f * k, 0.08f * k);
  c.fill(body.moved({0, 0.03f * k}), Color::black(), 0.4f);
  c.fill(shackle, Paint::linear(at(0.3f, 0), at(0.7f, 0), {{0, palette::steel}, {1, palette::steelDark}}));
  c.fill(body, Paint::linear({0, corner.y}, {0, corner.y + 0.4f * k},
                             {{0, palette::goldLight}, {0.5f, palette::gold}, {1, palette::goldDark}}));
  c.stroke(body, 0.02f * k, palette::goldDeep);
  c.fill(Shape::circle(at(0.5f, 0.58f), 0.05f * k), palette::goldDeep);
  // The slot's top-left corner: 0.48 plus half its width of 0.04 centres it on 0.5. Its top at 0.6
  // lies inside the round hole above, so the two read as one keyhole.
  eng::Vec2 slot = at(0.48f, 0.6f);
  c.fill(Shape::roundRect(slot.x, slot.y, 0.04f * k, 0.12f * k, 0.02f * k), palette::goldDeep);
  return c.image();
}

}  // namespace content
