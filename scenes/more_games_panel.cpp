/*
 * Builds the hidden more-games panel and the template for its rows. addMoreGamesPanel() puts a
 * MoreGameController on the canvas root, gives it buildRow as the row template, and hands it the
 * scroll view, content group, version label and panel it works with. Each call of buildRow makes
 * one row whose icon, name and description are wired to that row's own MGItemManager.
 */
#include "scenes/more_games_panel.h"

#include "engine/settings.h"
#include "engine/world.h"
#include "scenes/cross_promotion.h"
#include "scenes/hud_art.h"
#include "scenes/hud_motion.h"
#include "scenes/hud_widgets.h"
#include "scenes/screen_title.h"
#include "scenes/ui_build.h"
#include "services/MGItemManager.h"
#include "services/MoreGameController.h"

namespace scenes {
namespace {

constexpr int kSortingOrder = 600;  // over every game canvas, under the ads
constexpr eng::Vec2 kCard{452, 720};
constexpr eng::Vec2 kView{384, 560};
constexpr eng::Vec2 kRow{372, MoreGameController::ROW_HEIGHT - 14};
constexpr float kIcon = 96;
constexpr float kMargin = 12;

// Labels are placed by their centre, so the box is centred between left and right and the text
// aligned inside it. The name runs from -66 to 174: centre 54, width 240.
eng::UiText& leftText(eng::SceneObject& row, std::string name, std::string text, float left, float right, float y,
                      float fontSize, eng::Color color, bool bold) {
  auto& t = hud::label(row, std::move(name), std::move(text), {(left + right) / 2, y}, fontSize, color, bold);
  t.align = eng::UiText::Align::Left;
  t.size = {right - left, fontSize * 1.5f};
  return t;
}

// A row: the icon, the name across the top, the publisher and a GET pill under it, the description below.
// The whole row, pill included, opens the app's store page.
eng::SceneObject& buildRow(eng::World& world) {
  auto& row = world.createObject("MGItem");
  auto& plate = row.addComponent<eng::UiImage>();
  plate.size = kRow;
  plate.sprite = hud::plate(kRow);
  plate.color = eng::Color{0.05f, 0.02f, 0.16f, 0.5f};
  plate.raycastTarget = true;
  auto& item = row.addComponent<MGItemManager>();
  // Holds a Ref rather than a plain reference, so a click checks that the item still exists before
  // using it. The row's button and the GET pill both get a copy.
  auto open = [item = eng::Ref<MGItemManager>(item)] {
    hud::clickSound();
    if (item) item->OnClickItem();
  };
  row.addComponent<eng::UiButton>().onClick(open);

  const float left = -kRow.x / 2, right = kRow.x / 2;
  // The row spans -186 to 186, so the icon covers -174 to -78 and the text starts at -66, one
  // margin further on.
  const float textLeft = left + kMargin * 2 + kIcon, iconY = 16;
  item.m_ImgIcon = uiImage(row, "Icon", {left + kMargin + kIcon / 2, iconY}, {kIcon, kIcon}, eng::Color::white(),
                           promoPlaceholder());
  item.m_txName = leftText(row, "Name", "", textLeft, right - kMargin, 42, 21, hud::kCream, true);
  // Ends at 86, which leaves 16 before the pill's left edge at 102; a wider pill needs a shorter
  // line here.
  leftText(row, "Publisher", eng::settings().string("publisher_account", "Tallowind"), textLeft, right - 100, 8, 16,
           hud::kGoldText, false);
  const eng::Vec2 pill{72, 32};
  hud::textButton(row, "BtnGet", {right - kMargin - pill.x / 2, 8}, pill, "GET", content::ButtonColor::Green, open);
  auto& description = hud::label(row, "Description", "", {0, -50}, 16, hud::kSoftText, false);
  description.size = {kRow.x - 2 * kMargin, 26};
  item.m_txDescription = description;
  return row;
}

}  // namespace

void addMoreGamesPanel(eng::World& world) {
  auto& root = uiCanvas(world, "MoreGame", kSortingOrder);
  auto& controller = root.addComponent<MoreGameController>();
  controller.prefMGItem = buildRow;

  // The controller sits on the root, not in this group, so hiding the panel leaves the
  // controller's own object active.
  auto& panel = uiGroup(root, "MoreGamePanel");
  panel.addComponent<eng::CanvasGroup>().blocksRaycasts = true;
  panel.addComponent<CoversScreenTitle>();
  // As a raycast target of the full design size, it takes the touches beside the card that would
  // otherwise reach the screen below.
  uiImage(panel, "Dim", {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, eng::Color{0.02f, 0.0f, 0.08f, 0.7f},
          hud::white()).raycastTarget = true;
  auto& card = uiImage(panel, "Card", {0, -16}, kCard, eng::Color::white(), hud::panel(kCard)).object();
  card.addComponent<HudMotion>(HudMotion::Kind::PopIn);
  const eng::Vec2 ribbon{330, 74};
  // Straddles the card's top edge at 360, from 317 to 391, so the list below has to end under 317.
  auto& title = uiImage(card, "TitleRibbon", {0, kCard.y / 2 - 6}, ribbon, eng::Color::white(), hud::banner(ribbon));
  hud::label(title.object(), "Title", "MORE GAMES", {0, 4}, 27, hud::kCream).size = {ribbon.x * 0.8f, 44};
  // In the card's corner under the ribbon's tail, as on the other panels.
  hud::iconButton(card, "BtnClose", {kCard.x / 2 - 34, kCard.y / 2 - 44}, 48, content::Icon::Close,
                  onInstance<MoreGameController>([](MoreGameController& c) { c.DisableMoreGame(); }));

  // At 560 high and centred on 2, the view runs from -278 to 282, between the ribbon and the
  // version line at -308.
  auto& view = uiGroup(card, "ScrollView", {0, 2}).addComponent<eng::UiScrollRect>();
  view.size = kView;
  auto& content = uiGroup(view.object(), "Content");
  controller.m_pScrollView = view;
  controller.m_pRectContent = content;
  auto& version = hud::label(card, "Version", "Version", {0, -kCard.y / 2 + 52}, 18, hud::kSoftText, false);
  controller.m_txVersion = version;
  controller.arrObjComponent.push_back(panel);
  // Hidden only after everything is wired, so the panel starts closed.
  panel.setActive(false);
}

}  // namespace scenes
