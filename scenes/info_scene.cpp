/*
 * Builds the information screen: the surviving services, a camera, and one canvas with the
 * backdrop, the about card, the buttons and the help panel. Clicks go to TheBachBtnInfoScene and
 * DemoControllerBtn on the canvas, through handlers that look their component up again at click
 * time. The help panel is made last, so it lies over the buttons, and its close button carries a
 * TheBachBtnInfoScene of its own.
 */
#include "scenes/info_scene.h"

#include "engine/camera.h"
#include "engine/format.h"
#include "engine/settings.h"
#include "scenes/art.h"
#include "scenes/help_panel.h"
#include "scenes/hud_art.h"
#include "scenes/hud_motion.h"
#include "scenes/hud_widgets.h"
#include "scenes/screen_title.h"
#include "scenes/services_object.h"
#include "scenes/ui_build.h"
#include "services/DemoControllerBtn.h"
#include "services/TheBachBtnInfoScene.h"
#include "services/TheButtonManager.h"

namespace scenes {
namespace {

using content::ButtonColor;
using content::Icon;

// Positions count from the card's middle with y upwards, so the ribbon at 300 / 2 - 6 = 144
// straddles the card's top edge at 150. The name, version and maker are read from the settings,
// each with a fallback.
void buildAbout(eng::SceneObject& canvas) {
  const eng::Vec2 cardSize{420, 300};
  auto& group = uiGroup(canvas, "AboutGroup");
  group.addComponent<ScreenTitle>();
  auto& card = uiImage(group, "About", {0, 150}, cardSize, eng::Color::white(), hud::panel(cardSize)).object();
  const eng::Vec2 ribbon{360, 70};
  auto& banner = uiImage(card, "TitleRibbon", {0, cardSize.y / 2 - 6}, ribbon, eng::Color::white(), hud::banner(ribbon));
  hud::label(banner.object(), "Title", "ABOUT", {0, 4}, 27, hud::kCream).size = {ribbon.x * 0.8f, 44};
  const std::string product = eng::settings().string("product_name", "Brightmoor");
  hud::label(card, "Name", product, {0, 74}, 40, hud::kGoldText).size = {380, 56};
  hud::label(card, "Version", eng::format("Version {}", eng::settings().string("version", "1.0")), {0, 34}, 19,
             hud::kSoftText, false).size = {380, 28};
  const char* lines[] = {"Swap jewels, clear the glowing cells", "and bring the star down to win.",
                         "2500 levels on five worlds, and Classic", "mode for the endless climb."};
  // Clear of the card's frame: the lines a little smaller than the name, the maker above the bottom edge.
  float y = -4;
  // The four lines land at y = -4, -29, -54 and -79, which keeps them clear of the maker's line at
  // -108. A fifth would fall at -104 and run into it. As y differs for each line, it also keeps
  // the object names distinct.
  for (const char* line : lines) {
    hud::label(card, eng::format("Line{}", y), line, {0, y}, 18, hud::kCream, false).size = {370, 26};
    y -= 25;
  }
  hud::label(card, "Maker", eng::format("by {}", eng::settings().string("publisher_account", "Tallowind")),
             {0, -108}, 17, hud::kSoftText, false).size = {370, 24};
}

// The help: time stops while it is open; its close button starts time again and closes with the animation.
eng::SceneObject& buildHelp(eng::SceneObject& canvas) {
  HelpPanel help = buildHelpPanel(canvas, "objMenuHelp", allHelpPages());
  // The card's motion has to run on unscaled time, or it would stand still while the open panel
  // holds time stopped.
  if (auto* card = help.root->findChild("Card"))
    if (auto* motion = card->getComponent<HudMotion>()) motion->unscaledTime = true;
  eng::SceneObject& close = help.close->object();
  close.addComponent<TheButtonManager>();
  auto& buttons = close.addComponent<TheBachBtnInfoScene>();
  // The handler keeps references and no raw pointers, so a click after the component has gone does
  // nothing.
  help.close->onClick([buttons = eng::Ref<TheBachBtnInfoScene>(buttons), menu = eng::Ref<eng::SceneObject>(*help.root)] {
    if (buttons) buttons->OnClickButton_CloseHelp(menu.get());
  });
  return *help.root;
}

}  // namespace

void buildInfoScene(eng::World& world) {
  addSurvivingServices(world);
  world.createObject("Main Camera").addComponent<eng::Camera>();
  auto& canvas = uiCanvas(world, "Canvas");
  auto& buttons = canvas.addComponent<TheBachBtnInfoScene>();
  auto& demo = canvas.addComponent<DemoControllerBtn>();
  const eng::Vec2 full{eng::kDesignWidth, eng::kDesignHeight};
  uiImage(canvas, "Background", {0, 0}, full, eng::Color::white(), art::sprite(art::Backdrop));
  buildAbout(canvas);

  hud::iconButton(canvas, "BtnBack", {-196, 352}, 64, Icon::Back,
                  hud::on(buttons, [](TheBachBtnInfoScene& b) { b.OnClickButtonBack_InfoScene(); }));
  // The handler is left empty here because it needs the help panel, which is built after the
  // buttons; it is set at the end of the function.
  auto& helpButton = hud::textButton(canvas, "BtnHelp", {0, -60}, {300, 84}, "How to play", ButtonColor::Green, {});
  hud::textButton(canvas, "BtnRate", {0, -156}, {300, 72}, "Rate us", ButtonColor::Orange,
                  hud::on(buttons, [](TheBachBtnInfoScene& b) { b.OnClickRate(); }));
  hud::textButton(canvas, "BtnOurGames", {-106, -246}, {204, 62}, "Our apps", ButtonColor::Blue,
                  hud::on(buttons, [](TheBachBtnInfoScene& b) { b.OnClickButton_MoreGame(); }));
  hud::textButton(canvas, "BtnMoreGame", {106, -246}, {204, 62}, "More games", ButtonColor::Purple,
                  hud::on(demo, [](DemoControllerBtn& d) { d.OnClick_BtnMoreGame(); }));

  eng::SceneObject& help = buildHelp(canvas);
  // Both references are made from objects that exist by now, which is why this comes after
  // buildHelp.
  helpButton.onClick(
      [buttons = eng::Ref<TheBachBtnInfoScene>(buttons), help = eng::Ref<eng::SceneObject>(help)] {
        if (buttons) buttons->OnClickButton_OpenHelp(help.get());
      });
}

}  // namespace scenes
