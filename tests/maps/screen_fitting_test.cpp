// Fitting the screen: the map camera's zoom by the window's shape, the stretch and shrink of objects, and the
// two scene helpers (a scrolling picture, an object kept facing the camera).
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/sprite_renderer.h"
#include "services/CameraResolution.h"
#include "services/LookAtCameraBehaviour.h"
#include "services/MultiResolution.h"
#include "services/Resolution.h"
#include "services/ScrollBehaviour.h"
#include "tests/support/game_test.h"

namespace {

using ScreenFitting = testsupport::GameTest;

TEST_F(ScreenFitting, TheMapCameraZoomsByTheWindowsShape) {
  CameraResolution table;
  struct Case {
    float ratio, size;
  };
  for (Case c : {Case{0.45f, 5.421f}, Case{0.461f, 5.421f}, Case{0.5625f, 4.4442f}, Case{0.6f, 4.166f},
                 Case{0.7f, 3.571f}, Case{0.75f, 3.571f}, Case{0.49f, 5.138f + 0.004f * (4.448f - 5.138f) / 0.076f}})
    EXPECT_NEAR(table.aiken(c.ratio), c.size, 1e-3f) << c.ratio;

  world.registerScene("MapScene_World3", [](eng::World& w) {
    w.createObject("Main Camera").addComponent<eng::Camera>();
    w.find("Main Camera")->addComponent<CameraResolution>();
  });
  world.registerScene("HomeScene", [](eng::World& w) {
    auto& camera = w.createObject("Main Camera").addComponent<eng::Camera>();
    camera.orthographicSize = 6.5f;
    camera.object().addComponent<CameraResolution>();
  });
  world.setScreenSize({720, 1280});
  world.loadSceneNow("MapScene_World3");
  frame();
  EXPECT_NEAR(world.mainCamera()->orthographicSize, 4.4442f, 1e-3f);
  world.setScreenSize({600, 800});  // the window made wider
  frame();
  EXPECT_NEAR(world.mainCamera()->orthographicSize, 3.571f, 1e-3f);
  world.loadSceneNow("HomeScene");
  frame();
  EXPECT_EQ(world.mainCamera()->orthographicSize, 6.5f) << "no table outside the maps";
}

TEST_F(ScreenFitting, ObjectsStretchAcrossOrShrinkOnNarrowScreens) {
  struct Case {
    eng::Vec2 screen;
    eng::Vec3 stretched, shrunk;
  };
  for (Case c : {Case{{720, 1280}, {0.9375f, 1, 1}, {0.9375f, 0.9375f, 1}}, Case{{480, 800}, {1, 1, 1}, {1, 1, 3}},
                 Case{{600, 800}, {1.25f, 1, 1}, {1, 1, 3}}}) {
    world.setScreenSize(c.screen);
    auto& wide = world.createObject("wide");
    wide.localScale = {1, 1, 3};
    auto& multi = wide.addComponent<MultiResolution>();
    auto& narrow = world.createObject("narrow");
    narrow.localScale = {1, 1, 3};
    narrow.addComponent<Resolution>();
    frame();
    EXPECT_EQ(wide.localScale, c.stretched) << c.screen.x;
    EXPECT_EQ(narrow.localScale, c.shrunk) << c.screen.x;
    EXPECT_FLOAT_EQ(multi.baseRatio, 0.6f * c.screen.y);
    world.setScreenSize({480, 800});  // back to the design shape: the scene's scale again
    frame();
    EXPECT_EQ(wide.localScale, (eng::Vec3{1, 1, 1}));
    world.destroy(wide);
    world.destroy(narrow);
    frame();
  }
}

TEST_F(ScreenFitting, AScrollingPictureWrapsRoundInsideItsBox) {
  eng::Image stripes(8, 4);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 4; ++y) stripes.at(x, y) = 0xFF000000u | uint32_t(x * 30);
  eng::Sprite picture = eng::SpriteRegistry::add(std::move(stripes), "test/stripes");
  auto& camera = world.createObject("Main Camera").addComponent<eng::Camera>();
  camera.object().localPosition = {0, 0, -10};
  auto& o = world.createObject("clouds");
  auto& r = o.addComponent<eng::SpriteRenderer>();
  r.sprite = picture;
  r.size = {2, 1};
  auto& scroll = o.addComponent<ScrollBehaviour>();
  scroll.uvAnimationRate = {0.25f, 0};
  testsupport::GameTest::seconds(1.f);
  EXPECT_NEAR(scroll.uvOffset.x, 0.25f, 0.02f);
  EXPECT_EQ(r.textureOffset, scroll.uvOffset);
  eng::DrawList list;
  eng::buildDrawList(world, list);
  ASSERT_EQ(list.commands.size(), 2u) << "two pieces: the picture from a quarter on, then its first quarter";
  const eng::DrawCommand& a = list.commands[0];
  const eng::DrawCommand& b = list.commands[1];
  EXPECT_NEAR(a.source.x, 8 * scroll.uvOffset.x, 1e-3f);
  EXPECT_NEAR(a.source.w + b.source.w, 8, 1e-3f);
  EXPECT_NEAR(b.source.x, 0, 1e-6f);
  EXPECT_NEAR(a.dest.x + a.dest.w, b.dest.x, 1e-3f) << "side by side, filling the box";
  EXPECT_NEAR(a.dest.w + b.dest.w, 2 * camera.pixelsPerUnit(), 1e-2f);
  EXPECT_NEAR(scroll.wakeAfter(), 1.0 / (0.25 * 8), 1e-6) << "nothing new to show before a whole pixel";

  r.setEnabled(false);  // off: the offset runs on, the picture keeps its last one
  eng::Vec2 shown = r.textureOffset;
  testsupport::GameTest::seconds(1.f);
  EXPECT_NEAR(scroll.uvOffset.x, 0.5f, 0.03f);
  EXPECT_EQ(r.textureOffset, shown);
}

TEST_F(ScreenFitting, AnObjectLooksAtTheCameraLevel) {
  world.createObject("Main Camera").addComponent<eng::Camera>();
  auto& turned = world.createObject("turned");
  turned.localRotation = 30;
  auto& sign = world.createObject("sign", &turned);
  sign.localRotation = 5;
  sign.addComponent<LookAtCameraBehaviour>();
  frame();
  EXPECT_NEAR(sign.worldMatrix().rotationDegrees(), 0, 1e-3f);
}

}  // namespace
