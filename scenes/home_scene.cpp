#include "scenes/home_scene.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "scenes/art.h"
#include "scenes/services_object.h"
#include "scenes/ui_build.h"
#include "scenes/hud_widgets.h"
#include "services/AdsGameController.h"
#include "services/ButtonActionController.h"
#include "services/Home.h"
#include "services/MoreGameController.h"

namespace scenes {

void buildHomeScene(eng::World& world) {
  addSurvivingServices(world);
  world.createObject("Main Camera").addComponent<eng::Camera>();
  auto& canvas = uiCanvas(world, "Canvas");
  canvas.addComponent<Home>();
  const eng::Vec2 full{eng::kDesignWidth, eng::kDesignHeight};
  uiImage(canvas, "Background", {0, 0}, full, eng::Color::white(), art::sprite(art::Backdrop));
  uiImage(canvas, "TitleBanner", {0, 230}, {420, 140}, eng::Color::white(), art::sprite(art::Title));
  auto& title = uiText(canvas, "Title", eng::settings().string("product_name", "Brightmoor"), {0, 236}, 52,
                       eng::Color::rgb8(255, 236, 170), true);
  title.outline = eng::Color{0.25f, 0.1f, 0.0f, 0.8f};
  title.size = {420, 80};

  uiButton(canvas, "BtnClassic", {0, -20}, {260, 86}, "Classic", art::sprite(art::ButtonGreen), [] {
    eng::Log::info("Classic pressed");
    if (ButtonActionController::Click) ButtonActionController::Click->ClassicScene(1);
  });
  uiButton(canvas, "BtnArcade", {0, -130}, {260, 86}, "Arcade", art::sprite(art::ButtonBlue), [] {
    eng::Log::info("Arcade pressed");
    Player first;
    first.Level = 1;
    first.Name = "1";
    if (ButtonActionController::Click) ButtonActionController::Click->ArcadeScene(first);
  });
  hud::textButton(canvas, "BtnMoreGame", {-92, -236}, {172, 56}, "More games", content::ButtonColor::Purple, [] {
    hud::clickSound();
    if (MoreGameController* more = MoreGameController::Instance.get()) more->EnableMoreGame();
  });
  hud::textButton(canvas, "BtnExit", {92, -236}, {172, 56}, "Exit", content::ButtonColor::Gray, [] {
    hud::clickSound();
    if (AdsGameController* exit = AdsGameController::Instance.get()) exit->EnableAdsGame();
  });
}

}  // namespace scenes
