/*
 * Builds the first screen and hands its parts to LoadingSceneScript, which runs the sequence
 * through the pointers and the callback set here. Children are made from back to front: splash,
 * loading backdrop, caption, bar, and the black fade over them all.
 */
#include "scenes/loading_scene.h"

#include "engine/camera.h"
#include "scenes/art.h"
#include "scenes/services_object.h"
#include "scenes/ui_build.h"
#include "services/LoadingSceneScript.h"

namespace scenes {

void buildLoadingScene(eng::World& world) {
  addSurvivingServices(world);
  world.createObject("Main Camera").addComponent<eng::Camera>();
  auto& canvas = uiCanvas(world, "Canvas");
  auto& script = canvas.addComponent<LoadingSceneScript>();

  const eng::Vec2 full{eng::kDesignWidth, eng::kDesignHeight};
  script.imgSplash = &uiImage(canvas, "Splash", {0, 0}, full, eng::Color::white(), art::sprite(art::Splash));
  script.imgBG = &uiImage(canvas, "LoadingBG", {0, 0}, full, eng::Color::white(), art::sprite(art::Backdrop));

  auto& captionBack = uiImage(canvas, "LoadingCaptionBG", {0, -250}, {320, 120}, eng::Color::white(),
                              art::sprite(art::Panel));
  script.objLoadingBG = &captionBack.object();
  auto& caption = uiText(captionBack.object(), "LoadingText", "Loading...", {0, 22}, 28, eng::Color::white(), true);
  caption.outline = {0, 0, 0, 0.5f};
  script.objLoadingText = &caption.object();

  // The frame is a child of the canvas and not of the caption's plate, so showing the plate does
  // not show the bar. Its 30 units around y = -272 still fall inside the plate, which spans -310
  // to -190.
  auto& frame = uiImage(canvas, "LoadingBarFrame", {0, -272}, {264, 30}, eng::Color::white(),
                        art::sprite(art::BarFrame));
  auto& bar = uiImage(frame.object(), "LoadingBar", {0, 0}, {252, 20}, eng::Color::white(),
                      art::sprite(art::BarFill));
  bar.fill = eng::UiImage::Fill::Horizontal;
  bar.fillAmount = 0;
  // The bar's frame hides and shows with the bar: the bar is shown by activating the frame's subtree.
  script.imgLoadingBar = &bar;
  // Hidden until the script calls onLoadingShown; activating the bar alone would show nothing
  // under an inactive frame.
  frame.object().setActive(false);
  script.onLoadingShown = [frameRef = eng::Ref<eng::SceneObject>(frame.object())] {
    if (frameRef) frameRef->setActive(true);
  };

  script.imgFade = &uiImage(canvas, "Fade", {0, 0}, full, eng::Color::black());
}

}  // namespace scenes
