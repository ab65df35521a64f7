/*
 * Builds the promotion service object with its storages, then the three screens that use it, and
 * supplies the placeholder and frame pictures they share. Both pictures are looked up by name in
 * the sprite registry first, so repeated calls reuse them.
 */
#include "scenes/cross_promotion.h"

#include "content/canvas.h"
#include "content/palette.h"
#include "content/promo_art.h"
#include "engine/format.h"
#include "engine/world.h"
#include "scenes/exit_popup.h"
#include "scenes/hud_art.h"
#include "scenes/more_games_panel.h"
#include "scenes/promotion_panel.h"
#include "services/AGAssetsStorage.h"
#include "services/ControllerServer.h"
#include "services/MGAssetsStorage.h"
#include "services/NAVAssetsStorage.h"

namespace scenes {
namespace {
constexpr int kPlaceholderWidth = 240, kPlaceholderHeight = 168;  // between an icon's shape and a screenshot's
}  // namespace

eng::Sprite promoPlaceholder() {
  const std::string name = "promo/placeholder";
  if (eng::Sprite found = eng::SpriteRegistry::find(name)) return found;
  return eng::SpriteRegistry::addLazy(
      kPlaceholderWidth, kPlaceholderHeight, [] { return content::drawPromoPlaceholder(kPlaceholderWidth, kPlaceholderHeight); },
      name);
}

eng::Sprite promoFrame(eng::Vec2 size) {
  // The size comes in design units and is turned into window pixels, at least 1 each way. The
  // pixel size is part of the name, so another window scale gets its own picture.
  int w = std::max(1, int(size.x * hud::pixelScale())), h = std::max(1, int(size.y * hud::pixelScale()));
  const std::string name = eng::format("promo/frame/{}x{}", w, h);
  if (eng::Sprite found = eng::SpriteRegistry::find(name)) return found;
  return eng::SpriteRegistry::addLazy(w, h, [w, h] {
    content::Canvas c(w, h, 1.f);
    // Line and corner follow the height: a frame 176 pixels high gets a line of 4.4 and a radius
    // of about 14. Small frames keep a line of at least 2.
    float line = std::max(2.f, float(h) * 0.025f), radius = float(h) * 0.08f;
    // The outline is inset by half the line width on each side, leaving room for a stroke centred
    // on it within the picture.
    auto edge = content::Shape::roundRect(line / 2, line / 2, float(w) - line, float(h) - line, radius);
    c.halo(edge, line * 2.5f, eng::Color{0, 0, 0, 0.35f}, 1.f, content::Blend::Over);
    c.stroke(edge, line, content::palette::gold);
    c.stroke(edge.grown(-line * 0.6f), line * 0.35f, content::palette::goldLight);
    return c.image();
  }, name);
}

void addCrossPromotion(eng::World& world) {
  world.beginConstruction();  // a copy decides to stay or go once it is complete
  auto& service = world.createObject("ControllerServer");
  service.addComponent<ControllerServer>().m_spriteDefault = promoPlaceholder();
  service.addComponent<AGAssetsStorage>();
  service.addComponent<NAVAssetsStorage>();
  service.addComponent<MGAssetsStorage>();
  addMoreGamesPanel(world);
  addExitPopup(world);
  addPromotionPanel(world);
  world.endConstruction();
}

}  // namespace scenes
