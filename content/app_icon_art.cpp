#include "content/app_icon_art.h"

#include <algorithm>
#include <cmath>

#include "content/canvas.h"
#include "content/compose.h"
#include "content/jewel_art.h"
#include "content/palette.h"

namespace content {
namespace {

constexpr int kDetailedFrom = 32;  // px: below this the jewels would be a few pixels of noise

// A sprite centred on `centre`, given in shares of the icon.
void laySprite(eng::Image& icon, const eng::Image& sprite, Vec2 centre) {
  const float px = float(icon.width);
  layOver(icon, sprite, int(std::lround(centre.x * px - float(sprite.width) / 2)),
          int(std::lround(centre.y * px - float(sprite.height) / 2)));
}

int share(int px, float part) { return std::max(1, int(std::lround(float(px) * part))); }

eng::Image paintTile(int px, bool detailed) {
  Canvas c(px, px, float(px));
  const float inset = detailed ? 0.05f : 0.02f, side = 1 - 2 * inset;
  const Shape tile = Shape::roundRect(inset, inset, side, side, side * 0.22f);
  if (detailed) c.glow(tile.moved({0, 0.012f}), 0.025f, withAlpha(Color::black(), 1), 0.45f, Blend::Over);
  c.fill(tile, Paint::radial({0.5f, 0.3f}, 0.8f,
                             {{0, palette::nightLight}, {0.55f, palette::panel}, {1, palette::night}}));
  // The star's light falls on the tile behind it.
  const Paint starlight = Paint::radial({0.5f, detailed ? 0.38f : 0.5f}, 0.45f,
                                        {{0, withAlpha(palette::gold, 0.35f)}, {1, withAlpha(palette::gold, 0)}});
  c.fill(tile, starlight, 1, Blend::Add);
  const float rim = detailed ? 0.035f : 0.07f;
  const Paint gold = Paint::linear({0, inset}, {0, 1 - inset},
                                   {{0, palette::goldLight}, {0.5f, palette::gold}, {1, palette::goldDark}});
  c.stroke(tile.grown(-rim / 2), rim, gold);
  if (px >= 64) c.stroke(tile.grown(-rim * 1.3f), 0.008f, palette::goldLight, 0.45f, Blend::Add);
  return c.image();
}

}  // namespace

eng::Image drawAppIcon(int px) {
  if (px <= 0) return {};
  const bool detailed = px >= kDetailedFrom;
  eng::Image icon = paintTile(px, detailed);
  if (!detailed) {
    laySprite(icon, drawStar(share(px, 0.84f)), {0.5f, 0.48f});
    return icon;
  }
  // Three of a kind in a row, the match every move is after, under the star every level is won by.
  const int jewel = share(px, 0.3f);
  const float row = 0.7f;
  laySprite(icon, drawJewel(0, jewel), {0.24f, row});
  laySprite(icon, drawJewel(3, jewel), {0.5f, row + 0.02f});
  laySprite(icon, drawJewel(4, jewel), {0.76f, row});
  laySprite(icon, drawStar(share(px, 0.52f)), {0.5f, 0.35f});
  return icon;
}

}  // namespace content
