/*
 * Builds a banner's view as one clickable box and fills it with one of two layouts, chosen by
 * height alone. Both layouts place their pieces by arithmetic from the box's centre, so x runs
 * from minus to plus half the width and each position given to the ui calls is the middle of a
 * piece, not its corner. The creative is read only while building.
 */
#include "engine/ads/banner_view.h"

#include <algorithm>

#include "engine/ads/ad_art.h"
#include "engine/ads/ad_ui.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace eng::ads {
namespace {

constexpr float kStripMaxHeight = 120;

std::string sponsoredLine(const Creative& c, bool testAd) {
  return eng::format("Sponsored · ★ {:.1f}{}", c.rating, testAd ? " · Test ad" : "");
}

// Works inwards from both ends: the icon takes the left, the button the right, and the text column
// gets what remains. For 320 x 50, pad is 6, the icon 38 and the button 83.2 wide, which leaves a
// column of 174.8 starting at x = -110.
void layoutStrip(SceneObject& view, Vec2 size, const Creative& c, bool testAd) {
  float pad = std::max(5.f, size.y * 0.12f);
  float iconSize = size.y - 2 * pad;
  float left = -size.x / 2 + pad;
  ui::image(view, "Icon", {left + iconSize / 2, 0}, {iconSize, iconSize}, art::appIcon(iconSize, c));

  Vec2 action{std::min(96.f, size.x * 0.26f), size.y * 0.58f};
  float actionX = size.x / 2 - pad - action.x / 2;
  ui::actionButton(view, {actionX, 0}, action, c);

  float column = left + iconSize + pad;
  float columnWidth = actionX - action.x / 2 - pad - column;
  float badgeH = size.y * 0.24f;
  float upper = size.y * 0.2f, lower = -size.y * 0.16f;
  ui::adBadge(view, {column, upper}, badgeH);
  float afterBadge = column + badgeH * 1.7f + 4;
  ui::text(view, "Sponsored", sponsoredLine(c, testAd), {afterBadge + (columnWidth - badgeH * 2) / 2, upper},
           {columnWidth - badgeH * 2, badgeH * 1.3f}, badgeH * 0.8f, ui::kMutedInk, false, UiText::Align::Left);
  ui::text(view, "AppName", c.appName, {column + columnWidth / 2, lower}, {columnWidth, size.y * 0.4f},
           size.y * 0.3f, ui::kInk, true, UiText::Align::Left);
}

// Stacks downwards from the top edge, while the button is placed from the bottom edge. For 300 x
// 250 the icon is 84 with its centre at y = 49, the name is at -11, the rating at -51 and the
// button at -92.
void layoutCard(SceneObject& view, Vec2 size, const Creative& c, bool testAd) {
  float top = size.y / 2;
  float inner = size.x - 28;
  ui::adBadge(view, {-inner / 2, top - 17}, 14);
  ui::text(view, "Sponsored", testAd ? "Sponsored · Test ad" : "Sponsored", {-inner / 2 + 28 + inner / 2, top - 17},
           {inner, 18}, 12, ui::kMutedInk, false, UiText::Align::Left);
  float icon = std::min(84.f, size.y * 0.34f);
  ui::image(view, "Icon", {0, top - 34 - icon / 2}, {icon, icon}, art::appIcon(icon, c));
  float y = top - 34 - icon - 18;
  ui::text(view, "AppName", c.appName, {0, y}, {inner, 26}, 19, ui::kInk, true);
  ui::text(view, "Tagline", c.tagline, {0, y - 21}, {inner, 20}, 12.5f, ui::kMutedInk);
  ui::text(view, "Rating", eng::format("★ {:.1f}", c.rating), {0, y - 40}, {inner, 18}, 12, ui::kBadge, true);
  Vec2 action{std::min(180.f, inner), 38};
  ui::actionButton(view, {0, -size.y / 2 + 14 + action.y / 2}, action, c);
}

}  // namespace

SceneObject& buildBannerView(SceneObject& parent, Vec2 size, const Creative& creative, bool testAd) {
  bool strip = size.y <= kStripMaxHeight;
  bool fullWidth = size.x >= kDesignWidth;
  // A banner as wide as the canvas gets square corners, since its sides meet the screen's edges.
  float radius = fullWidth ? 0 : (strip ? 6 : 12);
  // The click handler keeps its own copy of the name, because the creative is only borrowed for
  // this call.
  auto& back = ui::button(parent, "BannerView", {0, 0}, size,
                          art::gradientBox(size, radius, Color::rgb8(255, 255, 255), Color::rgb8(234, 237, 244),
                                           Color::rgb8(196, 202, 216), 1),
                          [app = creative.appName] { Log::info(eng::format("Ads: banner \"{}\" clicked", app)); });
  SceneObject& view = back.object();
  if (strip) layoutStrip(view, size, creative, testAd);
  else layoutCard(view, size, creative, testAd);
  return view;
}

}  // namespace eng::ads
