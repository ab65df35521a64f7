/*
 * Paints round, glossy buttons with a white symbol on each. drawIconButton takes its colours from
 * roundFor and its symbol from glyphFor, then paints from back to front: shadow, rim, face, gloss,
 * light edge, symbol shadow, symbol. Symbols are shapes in a unit square with y running down, so
 * the same numbers serve every pixel size. Their parts are joined or cut before painting, so a
 * whole symbol takes one fill and one shadow.
 */
#include "content/icon_art.h"

#include <cmath>

#include "content/canvas.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// Folds the list into one shape, left to right. It needs at least one part, since front() of an
// empty vector is undefined.
Shape unite(std::vector<Shape> parts) {
  Shape all = parts.front();
  for (size_t i = 1; i < parts.size(); ++i) all = Shape::unite(all, parts[i]);
  return all;
}

Shape playGlyph() { return Shape::polygon({{0.41f, 0.31f}, {0.7f, 0.5f}, {0.41f, 0.69f}}).grown(0.035f); }

Shape pauseGlyph() {
  return Shape::unite(Shape::roundRect(0.34f, 0.29f, 0.11f, 0.42f, 0.04f), Shape::roundRect(0.55f, 0.29f, 0.11f, 0.42f, 0.04f));
}

Shape restartGlyph() {
  const Vec2 o{0.5f, 0.52f};
  const float r = 0.16f, end = -0.9f, gap = 1.7f;  // the ring runs clockwise and stops short of its start
  // Angles grow clockwise because y runs down. The arc goes from -0.9 + 1.7 - 2 pi = -5.48 to
  // -0.9, which leaves 1.7 radians open on the right for the head. Taking off 2 pi keeps the start
  // below the end.
  const Shape ring = Shape::arc(o, r, end + gap - 2 * kPi, end, 0.085f);
  const Vec2 tip = polar(o, r, end);
  const Vec2 ahead = polar({0, 0}, 1, end + kPi / 2);  // direction of travel at the end
  const Vec2 side = polar({0, 0}, 1, end);
  const Shape head = Shape::polygon({tip + ahead * 0.14f, tip + side * 0.12f, tip - side * 0.12f}).grown(0.012f);
  return Shape::unite(ring, head);
}

Shape homeGlyph() {
  const Shape roof = Shape::polygon({{0.5f, 0.24f}, {0.77f, 0.49f}, {0.23f, 0.49f}}).grown(0.025f);
  const Shape house = Shape::roundRect(0.32f, 0.45f, 0.36f, 0.3f, 0.03f);
  // Reaches down to 0.78, past the house's bottom at 0.75, so that the cut is open below and
  // leaves no sill.
  const Shape door = Shape::roundRect(0.45f, 0.58f, 0.1f, 0.2f, 0.03f);
  return Shape::subtract(Shape::unite(roof, house), door);
}

Shape nextGlyph() {
  return Shape::unite(Shape::polygon({{0.33f, 0.32f}, {0.58f, 0.5f}, {0.33f, 0.68f}}).grown(0.03f),
                      Shape::roundRect(0.6f, 0.3f, 0.09f, 0.4f, 0.035f));
}

Shape noteGlyph() {
  const Shape head1 = Shape::ellipse({0.37f, 0.66f}, 0.075f, 0.055f).rotated(-0.4f, {0.37f, 0.66f});
  const Shape head2 = Shape::ellipse({0.61f, 0.61f}, 0.075f, 0.055f).rotated(-0.4f, {0.61f, 0.61f});
  // The square stem tops, at 0.33 and 0.28, end inside the slanted beam, which hides them; move
  // beam and stems together.
  const Shape stems = Shape::unite(Shape::roundRect(0.415f, 0.33f, 0.04f, 0.34f, 0.0f), Shape::roundRect(0.655f, 0.28f, 0.04f, 0.34f, 0.0f));
  const Shape beam = Shape::polygon({{0.415f, 0.3f}, {0.695f, 0.24f}, {0.695f, 0.33f}, {0.415f, 0.39f}});
  return unite({head1, head2, stems, beam});
}

Shape speakerGlyph() {
  return Shape::polygon({{0.24f, 0.42f}, {0.33f, 0.42f}, {0.47f, 0.29f}, {0.47f, 0.71f}, {0.33f, 0.58f}, {0.24f, 0.58f}}).grown(0.02f);
}

Shape wavesGlyph() {
  // Both arcs are centred on the speaker's mouth at x = 0.47 and open to the right, where angle 0
  // points. At a width of 0.055 the bands cover 0.0725 to 0.1275 and 0.1725 to 0.2275, so a gap
  // stays between them.
  return Shape::unite(Shape::arc({0.47f, 0.5f}, 0.1f, -0.8f, 0.8f, 0.055f), Shape::arc({0.47f, 0.5f}, 0.2f, -0.85f, 0.85f, 0.055f));
}

Shape crossGlyph(Vec2 o, float r, float width) {
  return Shape::unite(Shape::polyline({{o.x - r, o.y - r}, {o.x + r, o.y + r}}, width),
                      Shape::polyline({{o.x + r, o.y - r}, {o.x - r, o.y + r}}, width));
}

Shape slashGlyph() { return Shape::polyline({{0.27f, 0.27f}, {0.73f, 0.73f}}, 0.07f); }

Shape bulbGlyph() {
  const Shape glass = Shape::unite(Shape::circle({0.5f, 0.43f}, 0.15f),
                                   Shape::polygon({{0.41f, 0.5f}, {0.59f, 0.5f}, {0.56f, 0.62f}, {0.44f, 0.62f}}));
  const Shape base = Shape::unite(Shape::roundRect(0.43f, 0.64f, 0.14f, 0.045f, 0.02f), Shape::roundRect(0.45f, 0.7f, 0.1f, 0.05f, 0.025f));
  const Shape rays = unite({Shape::polyline({{0.5f, 0.17f}, {0.5f, 0.22f}}, 0.04f), Shape::polyline({{0.27f, 0.26f}, {0.31f, 0.3f}}, 0.04f),
                            Shape::polyline({{0.73f, 0.26f}, {0.69f, 0.3f}}, 0.04f), Shape::polyline({{0.2f, 0.45f}, {0.25f, 0.45f}}, 0.04f),
                            Shape::polyline({{0.8f, 0.45f}, {0.75f, 0.45f}}, 0.04f)});
  return unite({glass, base, rays});
}

Shape infoGlyph() {
  return Shape::unite(Shape::circle({0.5f, 0.31f}, 0.06f), Shape::roundRect(0.445f, 0.42f, 0.11f, 0.3f, 0.04f));
}

Shape starGlyph() { return Shape::polygon(starPoints({0.5f, 0.52f}, 0.25f, 0.11f, 5, -kPi / 2)).grown(0.02f); }

Shape mailGlyph() {
  const Shape envelope = Shape::roundRect(0.25f, 0.33f, 0.5f, 0.34f, 0.04f);
  const Shape flap = Shape::polyline({{0.29f, 0.38f}, {0.5f, 0.53f}, {0.71f, 0.38f}}, 0.05f);
  // The flap is cut out rather than added, so it shows as a line of the button's colour across the
  // white envelope.
  return Shape::subtract(envelope, flap);
}

Shape backGlyph() {
  return Shape::unite(Shape::polygon({{0.27f, 0.5f}, {0.47f, 0.32f}, {0.47f, 0.68f}}).grown(0.02f),
                      Shape::roundRect(0.44f, 0.44f, 0.3f, 0.12f, 0.04f));
}

// Mirrors forwardGlyph about x = 0.5, so change the two together.
Shape prevGlyph() { return Shape::polygon({{0.62f, 0.3f}, {0.37f, 0.5f}, {0.62f, 0.7f}}).grown(0.035f); }
Shape forwardGlyph() { return Shape::polygon({{0.38f, 0.3f}, {0.63f, 0.5f}, {0.38f, 0.7f}}).grown(0.035f); }

Shape trophyGlyph() {
  const Shape cup = Shape::unite(Shape::roundRect(0.34f, 0.26f, 0.32f, 0.08f, 0.02f),
                                 Shape::ellipse({0.5f, 0.36f}, 0.16f, 0.17f));
  const Shape handles = Shape::unite(Shape::arc({0.33f, 0.37f}, 0.07f, kPi / 2, 3 * kPi / 2, 0.04f),
                                     Shape::arc({0.67f, 0.37f}, 0.07f, -kPi / 2, kPi / 2, 0.04f));
  const Shape foot = Shape::unite(Shape::roundRect(0.46f, 0.5f, 0.08f, 0.13f, 0.0f),
                                  Shape::roundRect(0.36f, 0.62f, 0.28f, 0.08f, 0.03f));
  // The bowl's ellipse rises to 0.19, above the rim at 0.26, and the intersection cuts it flat
  // there. The handles are joined afterwards because they reach past the sides of that box and
  // would be trimmed.
  return unite({Shape::intersect(cup, Shape::roundRect(0.3f, 0.26f, 0.4f, 0.28f, 0.0f)), handles, foot});
}

Shape podiumGlyph() {
  // All three steps stand on y = 0.72: 0.36 + 0.36, 0.48 + 0.24 and 0.54 + 0.18. Moving a top
  // means changing its height to match.
  return unite({Shape::roundRect(0.41f, 0.36f, 0.18f, 0.36f, 0.02f), Shape::roundRect(0.23f, 0.48f, 0.17f, 0.24f, 0.02f),
                Shape::roundRect(0.6f, 0.54f, 0.17f, 0.18f, 0.02f),
                Shape::polygon(starPoints({0.5f, 0.25f}, 0.08f, 0.035f, 5, -kPi / 2))});
}

Shape gearGlyph() {
  std::vector<Shape> teeth{Shape::circle({0.5f, 0.5f}, 0.17f)};
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * kPi / 4;
    // Each tooth starts at 0.12, inside the disc of 0.17, so it joins without a gap, yet outside
    // the hole of 0.07 cut below.
    teeth.push_back(Shape::polyline({polar({0.5f, 0.5f}, 0.12f, a), polar({0.5f, 0.5f}, 0.24f, a)}, 0.09f));
  }
  return Shape::subtract(unite(teeth), Shape::circle({0.5f, 0.5f}, 0.07f));
}

Shape gamesGlyph() {
  std::vector<Shape> tiles;
  for (int i = 0; i < 4; ++i)
    tiles.push_back(Shape::roundRect(0.28f + 0.235f * float(i % 2), 0.28f + 0.235f * float(i / 2), 0.2f, 0.2f, 0.05f));
  return unite(tiles);
}

Shape exitGlyph() {
  // Leaves 0.75 radians open on each side of straight up, where the bar comes down through the
  // ring.
  const Shape ring = Shape::arc({0.5f, 0.53f}, 0.19f, -kPi / 2 + 0.75f, 3 * kPi / 2 - 0.75f, 0.075f);
  return Shape::unite(ring, Shape::polyline({{0.5f, 0.25f}, {0.5f, 0.48f}}, 0.075f));
}

// The restart ring turning the other way: back to the start.
Shape restoreGlyph() {
  const Vec2 o{0.5f, 0.52f};
  // -pi + 0.9 is restartGlyph's end angle of -0.9 mirrored left to right. Radius, gap, width and
  // head repeat the numbers there, so the pair matches only while both are changed alike.
  const float r = 0.16f, begin = -kPi + 0.9f, gap = 1.7f;
  const Shape ring = Shape::arc(o, r, begin, begin + 2 * kPi - gap, 0.085f);
  const Vec2 tip = polar(o, r, begin);
  const Vec2 ahead = polar({0, 0}, 1, begin - kPi / 2);  // direction of travel at the start, turning back
  const Vec2 side = polar({0, 0}, 1, begin);
  const Shape head = Shape::polygon({tip + ahead * 0.14f, tip + side * 0.12f, tip - side * 0.12f}).grown(0.012f);
  return Shape::unite(ring, head);
}

// Two lobes and the point below them, its sides tangent to the lobes: no step where a side meets a lobe.
Shape heartGlyph() {
  const float r = 0.115f;
  const Vec2 left{0.405f, 0.43f}, right{0.595f, 0.43f}, tip{0.5f, 0.72f};
  const Vec2 toTip = tip - left;
  const float d = std::sqrt(toTip.x * toTip.x + toTip.y * toTip.y);
  // Lobe centre, touching point and tip form a triangle with its right angle at the touching
  // point, so the angle at the centre is acos(r / d). Here d is about 0.305, and 1.254 + 1.184 =
  // 2.438 radians puts the point near (0.317, 0.504). The tip must stay outside the lobe, or r / d
  // passes 1 and acos gives NaN.
  const float touch = std::atan2(toTip.y, toTip.x) + std::acos(r / d);  // where the left side leaves its lobe
  const Vec2 leftTouch = polar(left, r, touch);
  // Holds only while the lobes mirror each other about x = 0.5, as 0.405 and 0.595 do.
  const Vec2 rightTouch{1 - leftTouch.x, leftTouch.y};
  const Shape point = Shape::polygon({left, leftTouch, tip, rightTouch, right});
  return unite({Shape::circle(left, r), Shape::circle(right, r), point}).grown(0.01f);
}

Shape boltGlyph() {
  return Shape::polygon({{0.52f, 0.2f}, {0.67f, 0.2f}, {0.56f, 0.42f}, {0.69f, 0.42f}, {0.4f, 0.8f}, {0.47f, 0.53f},
                         {0.33f, 0.53f}})
      .grown(0.012f);
}

// A stopwatch: the seconds the clock switch writes on the time bar.
Shape stopwatchGlyph() {
  const Vec2 o{0.5f, 0.55f};
  const Shape ring = Shape::arc(o, 0.17f, 0, 2 * kPi, 0.06f);
  const Shape crown = Shape::unite(Shape::roundRect(0.45f, 0.24f, 0.1f, 0.06f, 0.02f),
                                   Shape::roundRect(0.48f, 0.28f, 0.04f, 0.08f, 0.0f));
  const Shape hands = Shape::polyline({{0.5f, 0.44f}, o, {0.59f, 0.6f}}, 0.045f);
  return unite({ring, crown, hands});
}

Shape glyphFor(Icon icon) {
  switch (icon) {
    case Icon::Pause: return pauseGlyph();
    case Icon::Play: return playGlyph();
    case Icon::Restart: return restartGlyph();
    case Icon::Home: return homeGlyph();
    case Icon::Next: return nextGlyph();
    case Icon::MusicOn: return noteGlyph();
    // The off icons reuse the glyph of their on icon and add a slash, or for sound a cross in
    // place of the waves, so a change to the shared glyph shows in both.
    case Icon::MusicOff: return Shape::unite(noteGlyph(), slashGlyph());
    case Icon::SoundOn: return Shape::unite(speakerGlyph(), wavesGlyph());
    case Icon::SoundOff: return Shape::unite(speakerGlyph(), crossGlyph({0.64f, 0.5f}, 0.08f, 0.06f));
    case Icon::Hint: return bulbGlyph();
    case Icon::Close: return crossGlyph({0.5f, 0.5f}, 0.14f, 0.1f);
    case Icon::Info: return infoGlyph();
    case Icon::Star: return starGlyph();
    case Icon::Mail: return mailGlyph();
    case Icon::Back: return backGlyph();
    case Icon::Prev: return prevGlyph();
    case Icon::Forward: return forwardGlyph();
    case Icon::Trophy: return trophyGlyph();
    case Icon::Podium: return podiumGlyph();
    case Icon::Settings: return gearGlyph();
    case Icon::Games: return gamesGlyph();
    case Icon::Exit: return exitGlyph();
    case Icon::Restore: return restoreGlyph();
    case Icon::Heart: return heartGlyph();
    case Icon::FlashesOn: return boltGlyph();
    case Icon::FlashesOff: return Shape::unite(boltGlyph(), slashGlyph());
    case Icon::ClockOn: return stopwatchGlyph();
    case Icon::ClockOff: return Shape::unite(stopwatchGlyph(), slashGlyph());
  }
  // A value that matches no case still gets a symbol.
  return playGlyph();
}

// light, base and dark shade the face from top to bottom; rim colours the disc behind it and the
// symbol's shadow. roundFor fills these by position, so the order of the fields matters.
struct Round {
  Color light, base, dark, rim;
};

// Play and navigation on blue, the switches on violet, the hint on amber, closing on red.
Round roundFor(Icon icon) {
  // Play and Next take the green set. Icons without a case, such as Pause, Home and Back, get the
  // default blue, and so will a new icon until it is listed.
  switch (icon) {
    case Icon::Close: return {Color::rgb8(255, 140, 140), Color::rgb8(232, 48, 60), Color::rgb8(160, 16, 36), Color::rgb8(90, 8, 20)};
    case Icon::Exit:
    case Icon::Restore: return {Color::rgb8(255, 140, 140), Color::rgb8(232, 48, 60), Color::rgb8(160, 16, 36), Color::rgb8(90, 8, 20)};
    case Icon::Hint:
    case Icon::Star:
    case Icon::Trophy:
    case Icon::Podium: return {Color::rgb8(255, 226, 120), Color::rgb8(255, 160, 30), Color::rgb8(210, 96, 10), Color::rgb8(120, 50, 6)};
    case Icon::Heart:
    case Icon::Mail: return {Color::rgb8(255, 170, 220), Color::rgb8(236, 80, 160), Color::rgb8(170, 30, 110), Color::rgb8(90, 12, 60)};
    case Icon::Play:
    case Icon::Next: return {Color::rgb8(150, 240, 90), Color::rgb8(60, 190, 40), Color::rgb8(24, 130, 30), Color::rgb8(14, 70, 20)};
    case Icon::Settings:
    case Icon::Games:
    case Icon::MusicOn:
    case Icon::MusicOff:
    case Icon::SoundOn:
    case Icon::SoundOff:
    case Icon::FlashesOn:
    case Icon::FlashesOff:
    case Icon::ClockOn:
    case Icon::ClockOff: return {Color::rgb8(220, 160, 255), Color::rgb8(160, 80, 230), Color::rgb8(100, 40, 170), Color::rgb8(50, 18, 92)};
    default: return {Color::rgb8(120, 210, 255), Color::rgb8(40, 140, 240), Color::rgb8(20, 80, 190), Color::rgb8(10, 40, 110)};
  }
}

}  // namespace

eng::Image drawIconButton(Icon icon, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Round r = roundFor(icon);
  const Vec2 o{0.5f, 0.49f};
  const Shape button = Shape::circle(o, 0.44f);
  c.glow(button.moved({0, 0.025f}), 0.04f, Color::black(), 0.45f, Blend::Over);
  // The rim disc sits 0.02 lower than the face and is 0.03 larger in radius, so it shows 0.01
  // above the face and 0.05 below, like the side of a raised button.
  c.fill(Shape::circle({0.5f, 0.51f}, 0.44f), r.rim);
  c.fill(button.grown(-0.03f), Paint::linear({0, 0.08f}, {0, 0.9f}, {{0, r.light}, {0.5f, r.base}, {1, r.dark}}));
  c.clip(button.grown(-0.03f));
  c.fill(Shape::ellipse({0.5f, 0.26f}, 0.3f, 0.16f),
         Paint::linear({0, 0.1f}, {0, 0.42f}, {{0, withAlpha(Color::white(), 0.55f)}, {1, withAlpha(Color::white(), 0.04f)}}));
  c.unclip();
  c.stroke(button.grown(-0.03f), 0.018f, r.light, 0.45f, Blend::Add);
  const Shape glyph = glyphFor(icon);
  // Painted before the symbol, lower and slightly larger, so that a dark edge stays visible
  // beneath it.
  c.fill(glyph.moved({0, 0.025f}).grown(0.012f), r.rim, 0.6f);
  c.fill(glyph, Paint::linear({0, 0.25f}, {0, 0.75f}, {{0, Color::white()}, {1, Color::rgb8(226, 232, 250)}}));
  return c.image();
}

}  // namespace content
