/*
 * Builds and closes the interstitial's page. open() puts a press-blocking root on the layer's
 * overlay canvas, attaches the component to it and fills in the backdrop, the tag, the close
 * button and the card. The caller sets onClosed on the returned overlay, and close() takes the
 * whole tree away and then reports.
 */
#include "engine/ads/interstitial_overlay.h"

#include "engine/ads/ad_art.h"
#include "engine/ads/ad_layer.h"
#include "engine/ads/ad_ui.h"
#include "engine/ads/overlay_parts.h"
#include "engine/format.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng::ads {
namespace {

// Three make-believe screenshots of the app in its colours.
void screenshots(SceneObject& card, const Creative& c, float y) {
  // Tiles are 118 apart, so they sit at x = -118, 0 and 118 and span 340 of the card's 404.
  Vec2 tile{104, 136};
  for (int i = 0; i < 3; ++i) {
    // Neighbours differ by 24 in hue: a creative with hue 200 gets 176, 200 and 224.
    float hue = c.hue + float(i - 1) * 24;
    auto& shot = ui::image(card, "Screenshot", {float(i - 1) * (tile.x + 14), y}, tile,
                           art::gradientBox(tile, 12, art::hsv(hue, 0.35f, 0.98f), art::hsv(hue + 20, 0.75f, 0.62f)));
    ui::image(shot.object(), "Glow", {0, 14}, {90, 90}, art::softDot(64), Color{1, 1, 1, 0.55f});
    ui::image(shot.object(), "Icon", {0, 14}, {48, 48}, art::appIcon(48, c));
    ui::image(shot.object(), "Bar", {0, -44}, {72, 10}, art::gradientBox({72, 10}, 5, Color{1, 1, 1, 0.8f},
                                                                             Color{1, 1, 1, 0.6f}));
  }
}

}  // namespace

InterstitialOverlay& InterstitialOverlay::open(AdLayer& layer, const Creative& creative, bool testAd) {
  SceneObject& root = blockingRoot(layer.overlayRoot(), "Interstitial");
  auto& overlay = root.addComponent<InterstitialOverlay>();
  overlay.build(creative, testAd);
  return overlay;
}

void InterstitialOverlay::build(const Creative& c, bool testAd) {
  SceneObject& root = object();
  tintedBackdrop(root, c, 1.f);
  topTag(root, testAd ? "Sponsored · Test ad" : "Sponsored");
  // The button's handler holds a Ref, so a press that arrives once the overlay is gone does
  // nothing.
  closeButton(root, [self = Ref<InterstitialOverlay>(this)] {
    if (self) self->close();
  });

  Vec2 cardSize{404, 600};
  auto& card = ui::image(root, "Card", {0, -24}, cardSize,
                         art::gradientBox(cardSize, 26, Color::rgb8(255, 255, 255), Color::rgb8(236, 239, 246)));
  // Rows are placed down from the card's top at y = 300: the icon's centre is at 188, the name at
  // 78 and the rating at 12.
  float top = cardSize.y / 2;
  ui::image(card.object(), "IconGlow", {0, top - 112}, {220, 220}, art::softDot(128), art::hsv(c.hue, 0.6f, 1.f, 0.35f));
  ui::image(card.object(), "Icon", {0, top - 112}, {150, 150}, art::appIcon(150, c));
  ui::text(card.object(), "AppName", c.appName, {0, top - 222}, {cardSize.x - 30, 42}, 31, ui::kInk, true);
  ui::text(card.object(), "Tagline", c.tagline, {0, top - 258}, {cardSize.x - 30, 28}, 17, ui::kMutedInk);
  ui::text(card.object(), "Rating", eng::format("★ {:.1f}  ·  Free", c.rating), {0, top - 288},
           {cardSize.x - 30, 24}, 16, Color::rgb8(214, 150, 0), true);
  screenshots(card.object(), c, -92);
  ui::actionButton(card.object(), {0, -top + 62}, {300, 64}, c);
}

// The flag is set before anything else, so a second press or a close() made from within onClosed
// returns at once and the event runs once. onClosed is read after destroy(), which therefore has
// to leave the component alive until this method ends.
void InterstitialOverlay::close() {
  if (closed_) return;
  closed_ = true;
  world().destroy(object());
  if (onClosed) onClosed();
}

}  // namespace eng::ads
