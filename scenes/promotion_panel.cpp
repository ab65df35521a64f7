/*
 * Builds the promotion panel on a canvas of its own and gives its controller the caption,
 * screenshot and name to work with. The name, frame and buttons are children of the screenshot, so
 * hiding the caption and the screenshot hides the whole panel while the root and its controller
 * stay active.
 */
#include "scenes/promotion_panel.h"

#include "engine/world.h"
#include "scenes/cross_promotion.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/ui_build.h"
#include "services/AdsNativeGameController.h"

namespace scenes {
namespace {

constexpr int kSortingOrder = 500;  // over the play panels, under the more-games list and the ads
constexpr eng::Vec2 kShot{256, 128};
constexpr float kShotY = -322;  // in the strip under the panels' card

}  // namespace

void addPromotionPanel(eng::World& world) {
  using Panel = AdsNativeGameController;
  auto& root = uiCanvas(world, "AdsNativeGame", kSortingOrder);
  auto& controller = root.addComponent<Panel>();
  // One handler serves both the screenshot and the GET button, so a tap on either does the same.
  const auto openStore = onInstance<Panel>([](Panel& c) { c.OnClickBtn_Yes(); });

  auto& caption = hud::label(root, "Caption", "YOU MAY ALSO LIKE", {0, kShotY + kShot.y / 2 + 13}, 16, hud::kGoldText);
  caption.size = {kShot.x, 24};
  auto& shot = uiImage(root, "Screenshot", {0, kShotY}, kShot, eng::Color::white(), promoPlaceholder());
  shot.raycastTarget = true;
  shot.object().addComponent<eng::UiButton>().onClick(openStore);
  uiImage(shot.object(), "Frame", {0, 0}, {kShot.x + 8, kShot.y + 8}, eng::Color::white(),
          promoFrame({kShot.x + 8, kShot.y + 8}));

  const float bandY = -kShot.y / 2 + 20;
  uiImage(shot.object(), "NameBand", {0, bandY}, {kShot.x - 8, 36}, eng::Color{0.03f, 0.01f, 0.1f, 0.62f}, hud::white());
  const eng::Vec2 pill{60, 28};
  // The name fills what the button leaves free: from -128 + 10 = -118 to 128 - 10 - 60 - 6 = 52,
  // so it is 170 wide and centred at -33. The button spans 58 to 118, a gap of 6.
  const float nameLeft = -kShot.x / 2 + 10, nameRight = kShot.x / 2 - 10 - pill.x - 6;
  auto& name = hud::label(shot.object(), "Name", "", {(nameLeft + nameRight) / 2, bandY}, 15, hud::kCream);
  name.align = eng::UiText::Align::Left;
  name.size = {nameRight - nameLeft, 26};
  hud::textButton(shot.object(), "BtnYes", {kShot.x / 2 - 10 - pill.x / 2, bandY}, pill, "GET",
                  content::ButtonColor::Green, openStore);
  hud::iconButton(shot.object(), "BtnClose", {kShot.x / 2 - 6, kShot.y / 2 - 6}, 34, content::Icon::Close,
                  onInstance<Panel>([](Panel& c) { c.OnClickBtn_Close(); }));

  controller.txText = caption;
  controller.m_ImgSS = shot;
  controller.m_txName = name;
  caption.object().setActive(false);
  shot.object().setActive(false);
}

}  // namespace scenes
