/*
 * Paints the menu and HUD pictures as layers of outlines on a Canvas, back to front: shadow, fill,
 * gloss, then edge lines. Apart from the panel and the focus ring, a picture's height is 1 canvas
 * unit, so the same fractions fit any size and its width comes out as w / h units. Troughs and bar
 * fills share two painters whose insets must agree, since a fill is laid over its frame. The panel
 * and banner also have a width function built on the same constants as the drawing, which keeps
 * text layout in step with the picture.
 */
#include "content/ui_art.h"

#include <algorithm>
#include <cmath>

#include "content/canvas.h"
#include "content/gem_cut.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr float kPi = eng::kPi;

// The first three are gradient stops from top to bottom; lip colours the slab under the button and
// the outline round its face.
struct ButtonShades {
  Color light, base, dark, lip;
};

ButtonShades buttonShades(ButtonColor color) {
  switch (color) {
    case ButtonColor::Green: return {Color::rgb8(150, 240, 90), Color::rgb8(60, 190, 40), Color::rgb8(24, 130, 30), Color::rgb8(14, 80, 24)};
    case ButtonColor::Blue: return {Color::rgb8(120, 210, 255), Color::rgb8(40, 140, 240), Color::rgb8(20, 80, 190), Color::rgb8(12, 44, 120)};
    case ButtonColor::Orange: return {Color::rgb8(255, 220, 110), Color::rgb8(255, 150, 30), Color::rgb8(214, 90, 10), Color::rgb8(130, 50, 6)};
    case ButtonColor::Red: return {Color::rgb8(255, 140, 140), Color::rgb8(236, 50, 60), Color::rgb8(170, 20, 40), Color::rgb8(100, 10, 24)};
    case ButtonColor::Purple: return {Color::rgb8(220, 160, 255), Color::rgb8(160, 80, 230), Color::rgb8(100, 40, 170), Color::rgb8(56, 20, 100)};
    case ButtonColor::Gray: return {Color::rgb8(220, 224, 232), Color::rgb8(150, 156, 170), Color::rgb8(100, 106, 120), Color::rgb8(60, 64, 76)};
  }
  // Reached only for a value outside the enumerators. Gray has a case of its own, so the call goes
  // one level deep.
  return buttonShades(ButtonColor::Gray);
}

// A trough for a bar: dark inset groove inside a rim of `rim` colours.
void paintTrough(Canvas& c, Color rimLight, Color rimDark) {
  // In heights: a 400 by 40 picture has W = 10.
  const float W = c.w();
  const Shape outer = Shape::roundRect(0.02f, 0.04f, W - 0.04f, 0.92f, 0.46f);
  c.glow(outer.moved({0, 0.03f}), 0.06f, Color::black(), 0.4f, Blend::Over);
  c.fill(outer, Paint::linear({0, 0.04f}, {0, 0.96f}, {{0, rimLight}, {0.5f, mix(rimLight, rimDark, 0.5f)}, {1, rimDark}}));
  // Leaves a rim 0.12 wide at the ends and 0.14 above and below. Both radii are half their box's
  // height, so the ends are full half circles.
  const Shape groove = Shape::roundRect(0.14f, 0.18f, W - 0.28f, 0.64f, 0.32f);
  c.fill(groove, Paint::linear({0, 0.18f}, {0, 0.82f}, {{0, Color::rgb8(8, 6, 26)}, {1, Color::rgb8(34, 26, 76)}}));
  c.stroke(groove, 0.03f, Color::black(), 0.5f);
}

// The coloured bar that lies in the trough's groove.
void paintBarFill(Canvas& c, Color top, Color bottom, Color shine) {
  const float W = c.w();
  // Sits 0.02 inside the groove of paintTrough on all sides (0.16 against 0.14, 0.2 against 0.18).
  // Move one and the other has to follow.
  const Shape bar = Shape::roundRect(0.16f, 0.2f, W - 0.32f, 0.6f, 0.3f);
  c.fill(bar, Paint::linear({0, 0.2f}, {0, 0.8f}, {{0, top}, {0.55f, mix(top, bottom, 0.6f)}, {1, bottom}}));
  // The stripes start left of the bar and run on past its right end; the clip trims them to the
  // rounded shape.
  c.clip(bar);
  c.fill(Shape::roundRect(0.22f, 0.25f, W - 0.44f, 0.14f, 0.07f), shine, 0.55f, Blend::Add);
  // Slanted light stripes make the bar read as moving energy rather than a flat slab.
  for (float x = 0.1f; x < W; x += 0.55f)
    c.fill(Shape::polygon({{x, 0.8f}, {x + 0.2f, 0.8f}, {x + 0.45f, 0.2f}, {x + 0.25f, 0.2f}}), Color::white(), 0.1f, Blend::Add);
  c.unclip();
  // Drawn after unclip(), or the outer half of the line would be cut away.
  c.stroke(bar, 0.025f, darker(bottom, 0.4f), 0.7f);
}

// Growing a slightly smaller star rounds its points while the tips still reach r: 0.92 r + 0.08 r.
// The turn of -kPi / 2 points the first tip up, as y runs down.
Shape starOutline(Vec2 o, float r) {
  return Shape::polygon(starPoints(o, r * 0.92f, r * 0.44f, 5, -kPi / 2)).grown(r * 0.08f);
}

constexpr float kPanelMargin = 0.035f, kPanelBorder = 0.035f, kPanelEdgeLine = 0.012f;  // of the shorter side

}  // namespace

float panelFrameWidth(float w, float h) {
  // The edge line is centred on the border's inner edge, so only half of it takes room inside. A
  // 600 by 400 panel gives 400 * 0.076 = 30.4.
  return std::min(w, h) * (kPanelMargin + kPanelBorder + kPanelEdgeLine / 2);
}

eng::Image drawPanel(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // Panels come as large as most of the window: painted a band at a time, like the backdrops.
  return Canvas::paintInBands(w, h, float(std::min(w, h)), [](Canvas& c) {
    // The shorter side is 1 unit here, so a 600 by 400 panel has W = 1.5 and H = 1. Everything
    // follows from the canvas size and nothing is captured, so each band paints the same picture.
    const float W = c.w(), H = c.h(), m = kPanelMargin, r = 0.09f, border = kPanelBorder;
    const Shape outer = Shape::roundRect(m, m, W - 2 * m, H - 2 * m, r);
    c.glow(outer.moved({0, 0.012f}), m, Color::black(), 0.5f, Blend::Over);
    c.fill(outer, Paint::linear({0, m}, {0, H - m}, {{0, palette::goldLight}, {0.3f, palette::gold}, {1, palette::goldDark}}));
    // Shrinking the outer shape, instead of building a second box, keeps the border equally wide
    // round the corners: the radius goes from 0.09 to 0.055.
    const Shape inner = outer.grown(-border);
    c.fill(inner, Paint::linear({0, m}, {0, H - m}, {{0, palette::panelLight}, {0.35f, palette::panel}, {1, palette::panelDeep}}));
    // The highlight below is an ellipse centred on the panel's top edge, so without the clip its
    // upper half would light up the gold border.
    c.clip(inner);
    c.fill(Shape::ellipse({W / 2, m}, W * 0.6f, 0.22f), Paint::radial({W / 2, m}, W * 0.6f, {{0, Color::rgb8(255, 255, 255, 60)},
                                                                                      {1, Color::rgb8(255, 255, 255, 0)}}), 1, Blend::Add);
    c.unclip();
    c.stroke(inner, kPanelEdgeLine, palette::goldDeep, 0.8f);
    c.stroke(inner.grown(-kPanelEdgeLine), 0.008f, Color::white(), 0.15f, Blend::Add);
    c.stroke(outer.grown(-0.006f), 0.008f, Color::white(), 0.35f, Blend::Add);
  });
}

eng::Image drawButton(int w, int h, ButtonColor color) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  const ButtonShades s = buttonShades(color);
  const float W = c.w(), m = 0.05f, r = 0.36f;
  // The lip ends at 0.95 and the body at 0.83, so a strip 0.12 high stays visible below the face.
  const Shape lip = Shape::roundRect(m, 0.12f, W - 2 * m, 0.83f, r);
  const Shape body = Shape::roundRect(m, m, W - 2 * m, 0.78f, r);
  c.glow(lip.moved({0, 0.02f}), 0.05f, Color::black(), 0.35f, Blend::Over);
  c.fill(lip, s.lip);
  c.fill(body, Paint::linear({0, m}, {0, 0.83f}, {{0, s.light}, {0.5f, s.base}, {1, s.dark}}));
  c.clip(body);
  c.fill(Shape::roundRect(m + 0.1f, m + 0.05f, W - 2 * m - 0.2f, 0.3f, 0.15f),
         Paint::linear({0, m}, {0, m + 0.35f}, {{0, withAlpha(Color::white(), 0.6f)}, {1, withAlpha(Color::white(), 0.08f)}}));
  c.unclip();
  c.stroke(body, 0.035f, s.lip, 0.9f);
  c.stroke(body.grown(-0.03f), 0.015f, s.light, 0.5f, Blend::Add);
  return c.image();
}

eng::Image drawGoldStar(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  // A five-pointed star reaches farther up than down. Centred at 0.53, its top tip lies at 0.09
  // and its lower tips end near 0.89, which leaves similar margins.
  const Vec2 o{0.5f, 0.53f};
  const Shape star = starOutline(o, 0.44f);
  c.glow(star, 0.06f, palette::gold, 0.6f);
  c.glow(star.moved({0, 0.025f}), 0.04f, Color::black(), 0.3f, Blend::Over);
  c.fill(star, Paint::radial({0.4f, 0.36f}, 0.6f, {{0, palette::goldLight}, {0.45f, palette::gold}, {1, palette::goldDark}}));
  c.clip(star);
  // A ridge down each arm: the half facing away from the light is a shade darker.
  const std::vector<Vec2> tips = starPoints(o, 0.5f, 0.2f, 5, -kPi / 2);
  // Tips and notches alternate, so each odd i pairs a notch with the tip before it and shades one
  // half of that arm. These points reach 0.5 against the star's 0.44; the clip cuts off the
  // excess.
  for (size_t i = 1; i < tips.size(); i += 2) {
    const Vec2 a = tips[i - 1], b = tips[i];
    c.fill(Shape::polygon({o, a, b}), palette::goldDark, 0.25f);
  }
  c.unclip();
  c.stroke(star, 0.03f, palette::goldDeep);
  c.stroke(star.grown(-0.03f), 0.012f, palette::goldLight, 0.6f, Blend::Add);
  paintTwinkle(c, {0.38f, 0.36f}, 0.12f, Color::white());
  return c.image();
}

eng::Image drawEmptyStar(int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const Vec2 o{0.5f, 0.53f};
  // Same centre and radius as the gold star, so one can replace the other in place.
  const Shape star = starOutline(o, 0.44f);
  c.fill(star, Paint::linear({0, 0.1f}, {0, 0.95f}, {{0, Color::rgb8(20, 14, 50)}, {1, Color::rgb8(60, 48, 110)}}));
  // Inner shadow along the upper edge: the socket is pressed in.
  c.clip(star);
  // Shifted down, the line falls inside the star along its upper edges and mostly outside along
  // the lower ones, where the clip removes it.
  c.stroke(star.moved({0, 0.03f}), 0.06f, Color::black(), 0.45f);
  c.unclip();
  c.stroke(star, 0.03f, Color::rgb8(120, 100, 190), 0.9f);
  return c.image();
}

eng::Image drawTimeBarFrame(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  paintTrough(c, palette::goldLight, palette::goldDark);
  return c.image();
}

eng::Image drawTimeBarFill(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  paintBarFill(c, Color::rgb8(140, 255, 120), Color::rgb8(20, 150, 60), Color::white());
  return c.image();
}

eng::Image drawEnergyBarFrame(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  paintTrough(c, Color::rgb8(200, 170, 255), Color::rgb8(70, 40, 140));
  return c.image();
}

eng::Image drawEnergyBarFill(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  paintBarFill(c, Color::rgb8(255, 150, 255), Color::rgb8(150, 30, 200), Color::white());
  return c.image();
}

eng::Image drawLoadingBarFrame(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  paintTrough(c, palette::steel, palette::steelDark);
  return c.image();
}

eng::Image drawLoadingBarFill(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  paintBarFill(c, palette::goldLight, palette::goldDark, Color::white());
  return c.image();
}

namespace {
// The banner's plaque, in units of the banner's height: its inset from each end, and the gold ring's inside.
constexpr float kPlaqueInset = 0.4f;
// Measured from the plaque's edge to the middle of the ring's line.
constexpr float kRingInset = 0.06f;
constexpr float kRingWidth = 0.025f;
}  // namespace

float bannerInnerWidth(float w, float h) {
  // Each end loses the plaque's inset, the ring's inset and half the ring's line: a 600 by 100
  // banner leaves 600 - 200 * 0.4725 = 505.5. Banners too narrow for that give 0, not a negative
  // width.
  return std::max(0.f, w - 2 * h * (kPlaqueInset + kRingInset + kRingWidth / 2));
}

eng::Image drawBanner(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  const float W = c.w();
  const Color red = Color::rgb8(214, 40, 80), redDark = Color::rgb8(130, 16, 50), redDeep = Color::rgb8(80, 8, 30);
  // The tails hang behind the band, lower and darker, with a V cut at the ends.
  for (float side : {-1.f, 1.f}) {
    // side is -1 for the left tail and 1 for the right one. The inner end at 0.7 reaches 0.3 under
    // the band, which is painted later and hides it.
    const float outer = side < 0 ? 0.02f : W - 0.02f, inner = side < 0 ? 0.7f : W - 0.7f;
    // The notch always cuts inward: on the left its point is at 0.02 + 0.2 = 0.22, on the right at
    // W - 0.22.
    const Shape tail = Shape::polygon({{inner, 0.3f}, {outer, 0.3f}, {outer + side * -0.2f, 0.6f}, {outer, 0.9f}, {inner, 0.9f}});
    c.fill(tail, redDark);
    c.stroke(tail, 0.03f, redDeep);
    // The fold joins the band's lower corner to the tail's bottom edge. Its 0.4 (0.7 - 0.3) and
    // 0.78 repeat the band's side and bottom, so they must change along with the band.
    c.fill(Shape::polygon({{inner, 0.78f}, {inner + side * 0.3f, 0.9f}, {inner + side * 0.3f, 0.78f}}), redDeep);
  }
  const Shape band = Shape::roundRect(kPlaqueInset, 0.08f, W - 2 * kPlaqueInset, 0.7f, 0.06f);
  c.glow(band.moved({0, 0.04f}), 0.06f, Color::black(), 0.35f, Blend::Over);
  c.fill(band, Paint::linear({0, 0.08f}, {0, 0.78f}, {{0, lighter(red, 0.3f)}, {0.5f, red}, {1, redDark}}));
  c.stroke(band.grown(-kRingInset), kRingWidth, palette::gold, 0.9f);
  c.stroke(band, 0.03f, redDeep);
  c.clip(band);
  c.fill(Shape::roundRect(0.45f, 0.12f, W - 0.9f, 0.18f, 0.09f), Color::white(), 0.25f, Blend::Add);
  c.unclip();
  return c.image();
}

eng::Image drawFocusRing(int w, int h, float unit, float margin) {
  if (w <= 0 || h <= 0 || unit <= 0) return {};
  Canvas c(w, h, unit);
  // The ring's middle line runs halfway through the margin, between the button and the picture's
  // edge.
  const float W = c.w(), H = c.h(), edge = margin * 0.5f, thick = 5.f;
  const bool round = W < 1.25f * H;
  // For a square of 100 units with margin 20, edge is 10 and the radius 40, half of the remaining
  // 80, which makes a true circle.
  const float radius = round ? std::min(W, H) / 2 - edge : 0.42f * (H - 2 * edge);
  const Shape ring = Shape::roundRect(edge, edge, W - 2 * edge, H - 2 * edge, radius);
  c.halo(ring, edge + thick / 2, palette::gold, 0.75f);
  // Being 1.6 wider than the gold line painted next, it shows as a dark rim of 0.8 on either side.
  c.stroke(ring, thick + 1.6f, palette::goldDeep, 0.85f, Blend::Over);
  c.stroke(ring, thick, Paint::linear({0, edge}, {0, H - edge}, {{0, palette::goldLight}, {0.45f, palette::gold},
                                                                   {1, palette::goldDark}}));
  c.stroke(ring.moved({0, -thick * 0.15f}), thick * 0.3f, Color::white(), 0.3f, Blend::Add);
  return c.image();
}

}  // namespace content
