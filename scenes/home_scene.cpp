#include "scenes/home_scene.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "scenes/art.h"
#include "scenes/ui_build.h"
#include "services/Home.h"

namespace scenes {

void buildHomeScene(eng::World& world) {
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

  uiButton(canvas, "BtnPlay", {0, -40}, {260, 86}, "Play", art::sprite(art::ButtonGreen),
           [] { eng::Log::info("Play pressed"); });
}

}  // namespace scenes
