/*
 * Composes whole pictures in layers, from background through light and emblem to finishing shade,
 * and returns the canvas image. Positions are fractions of the picture rather than pixels, so one
 * layout serves any size. An app's number picks its hue and its emblem, and in the screenshot its
 * star field too, so the same number has to be passed throughout one picture.
 */
#include "content/promo_art.h"

#include <algorithm>

#include "content/canvas.h"
#include "content/lcg.h"
#include "content/palette.h"
#include "content/promo_motifs.h"

namespace content {
namespace {

// Four long tips with the waist at 0.22 of the size make a thin sparkle, and additive blending
// lets it brighten whatever lies below.
void twinkle(Canvas& c, Vec2 at, float size, float opacity) {
  c.fill(Shape::polygon(starPoints(at, size, size * 0.22f, 4, 0)), Color::white(), opacity, Blend::Add);
  c.glow(Shape::circle(at, size * 0.15f), size * 0.6f, palette::goldLight, opacity * 0.5f);
}

}  // namespace

eng::Image drawPromoIcon(int app, int px) {
  if (px <= 0) return {};
  Canvas c(px, px, float(px));
  const float hue = promoLook(app).hue;
  Shape tile = Shape::roundRect(0.03f, 0.03f, 0.94f, 0.94f, 0.22f);
  c.fill(tile, Paint::linear({0, 0.03f}, {0, 0.97f}, {{0, hsv(hue, 0.45f, 0.95f)}, {1, hsv(hue, 0.8f, 0.42f)}}));
  // The light circle spans x 0 to 1 and the gloss ellipse -0.12 to 1.12, both wider than the tile,
  // so the clip trims them to its rounded corners. It is lifted before the outline is stroked.
  c.clip(tile);
  c.fill(Shape::circle({0.5f, 0.45f}, 0.5f), Paint::radial({0.5f, 0.42f}, 0.5f, {{0, Color{1, 1, 1, 0.28f}}, {1, Color::clear()}}));
  paintPromoMotif(c, app, {0.1f, 0.1f}, 0.8f);
  c.fill(Shape::ellipse({0.5f, 0.05f}, 0.62f, 0.36f), Color{1, 1, 1, 0.13f});
  c.unclip();
  c.stroke(tile, 0.025f, hsv(hue, 0.7f, 0.25f, 0.9f));
  return c.image();
}

eng::Image drawPromoScreenshot(int app, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  Canvas c(w, h, float(h));
  const float width = c.w();
  const float hue = promoLook(app).hue;
  c.fillAll(Paint::linear({0, 0}, {0, 1}, {{0, hsv(hue, 0.7f, 0.28f)}, {0.7f, hsv(hue, 0.45f, 0.7f)}, {1, hsv(hue, 0.5f, 0.8f)}}));
  // Seeding from the app number gives an app the same sky each time it is drawn; app 3 seeds with
  // 296.
  Lcg rng(uint32_t(app) * 97u + 5u);
  for (int i = 0; i < 14; ++i) twinkle(c, {rng.range(0, width), rng.range(0.02f, 0.5f)}, rng.range(0.01f, 0.03f), 0.7f);
  c.fill(Shape::ellipse({width * 0.25f, 1.12f}, width * 0.45f, 0.4f), hsv(hue + 0.05f, 0.55f, 0.45f));
  // The hue may drop below 0 here, as for app 15 with hue 0; hsv() wraps -0.04 to 0.96.
  c.fill(Shape::ellipse({width * 0.8f, 1.18f}, width * 0.5f, 0.42f), hsv(hue - 0.04f, 0.6f, 0.35f));
  // The hero on the right in its own light, two smaller ones on the left.
  c.fill(Shape::circle({width * 0.66f, 0.5f}, 0.5f), Paint::radial({width * 0.66f, 0.5f}, 0.5f, {{0, Color{1, 1, 1, 0.3f}}, {1, Color::clear()}}));
  // Half of 0.84 is 0.42, so this corner centres the emblem on the light circle painted just
  // before it.
  paintPromoMotif(c, app, {width * 0.66f - 0.42f, 0.08f}, 0.84f);
  paintPromoMotif(c, app, {width * 0.1f, 0.42f}, 0.38f);
  paintPromoMotif(c, app, {width * 0.28f, 0.14f}, 0.26f);
  // Darkens the corners: with a width of 2 the radius is 1.24 and a corner lies 1.12 away, so t is
  // 0.9 and the black reaches about 0.26 opacity.
  c.fill(Shape::roundRect(0, 0, width, 1, 0), Paint::radial({width / 2, 0.5f}, width * 0.62f, {{0.6f, Color::clear()}, {1, Color{0, 0, 0, 0.35f}}}));
  return c.image();
}

eng::Image drawPromoPlaceholder(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // The shorter side is one unit, so the sparkles keep their proportions in wide and tall pictures
  // alike.
  Canvas c(w, h, float(std::min(w, h)));
  const float cw = c.w(), ch = c.h();
  const Vec2 mid{cw / 2, ch / 2};
  c.fillAll(Paint::linear({0, 0}, {0, ch}, {{0, palette::panelLight}, {1, palette::panelDeep}}));
  c.fill(Shape::roundRect(0, 0, cw, ch, 0), Paint::radial(mid, std::max(cw, ch) * 0.6f, {{0, withAlpha(palette::gold, 0.35f)}, {1, Color::clear()}}));
  twinkle(c, mid, 0.28f, 0.9f);
  twinkle(c, {mid.x - 0.28f, mid.y + 0.2f}, 0.08f, 0.7f);
  twinkle(c, {mid.x + 0.3f, mid.y - 0.22f}, 0.1f, 0.7f);
  return c.image();
}

}  // namespace content
