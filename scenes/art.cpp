/*
 * Maps a picture id to a sprite that is registered once and drawn later. sprite registers the size
 * from sizeOf together with a callback to make, then keeps the result in a static table, so later
 * calls return the same sprite.
 */
#include "scenes/art.h"

#include <array>

#include "content/backdrop_art.h"
#include "content/ui_art.h"

namespace scenes::art {
// These sizes are repeated as the drawing sizes in make, and the two must agree: sprite announces
// this size to the registry before the picture exists.
eng::Vec2 sizeOf(Id id) {
  switch (id) {
    case Splash:
    case Backdrop: return {480, 800};
    case Panel: return {320, 240};
    case BarFrame: return {264, 30};
    case BarFill: return {252, 20};
    case ButtonGreen:
    case ButtonBlue:
    case ButtonOrange: return {260, 86};
    case Title: return {450, 140};
    case Count: break;
  }
  return {};
}

namespace {

eng::Image make(Id id) {
  switch (id) {
    case Splash: return content::drawSplash(480, 800);
    case Backdrop: return content::drawBoardBackground(480, 800);
    case Panel: return content::drawPanel(320, 240);
    case BarFrame: return content::drawLoadingBarFrame(264, 30);
    case BarFill: return content::drawLoadingBarFill(252, 20);
    case ButtonGreen: return content::drawButton(260, 86, content::ButtonColor::Green);
    case ButtonBlue: return content::drawButton(260, 86, content::ButtonColor::Blue);
    case ButtonOrange: return content::drawButton(260, 86, content::ButtonColor::Orange);
    case Title: return content::drawBanner(450, 140);
    case Count: break;
  }
  return {};
}

}  // namespace

eng::Sprite sprite(Id id) {
  static std::array<eng::Sprite, Count> made{};
  // Count and values outside the enum give an empty sprite instead of indexing past the table.
  if (id < 0 || id >= Count) return {};
  if (!made[id]) {
    eng::Vec2 size = sizeOf(id);
    made[id] = eng::SpriteRegistry::addLazy(int(size.x), int(size.y), [id] { return make(id); });
  }
  return made[id];
}

}  // namespace scenes::art
