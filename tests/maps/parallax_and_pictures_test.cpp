// The map's backdrop: layers that follow the camera at their own speeds and stay in view, the picked
// background, and the big pictures made on a worker thread while the map loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <set>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "flow/CameraParallaxing.h"
#include "flow/DataLoader.h"
#include "flow/ParallaxWrap.h"
#include "flow/SetBackground.h"
#include "engine/scope_guard.h"
#include "map_fixture.h"
#include "scenes/map_art.h"
#include "scenes/map_layer_fit.h"
#include "scenes/off_frame_painter.h"
#include "services/MultiResolution.h"
#include "services/ScreenShare.h"
#include "tests/support/game_test.h"
#include "tests/support/wait_for.h"

namespace {

using Backdrop = testsupport::GameTest;

TEST_F(Backdrop, LayersFollowTheCameraAtTheirOwnSpeedsAndStayInView) {
  auto& camera = world.createObject("camera");
  auto& parallax = camera.addComponent<CameraParallaxing>();
  parallax.smoothing = 10;
  std::vector<eng::SceneObject*> layers;
  for (int i = 0; i < 3; ++i) {
    auto& layer = world.createObject("layer", &camera);
    layer.localPosition = {0.5f, 0, 4};
    layers.push_back(&layer);
    parallax.backgrounds.push_back(layer);
  }
  layers[2]->addComponent<ParallaxWrap>().period = 10;
  frame();
  EXPECT_EQ(parallax.parallaxScales, (std::vector<float>{1, 3, 5}));
  camera.localPosition.y = 2;  // up by 2
  frame();
  EXPECT_FLOAT_EQ(layers[0]->localPosition.y, -0.2f);
  EXPECT_FLOAT_EQ(layers[1]->localPosition.y, -0.6f);
  EXPECT_FLOAT_EQ(layers[2]->localPosition.y, -1.f);
  EXPECT_EQ(layers[1]->localPosition.x, 0.5f);
  EXPECT_EQ(layers[1]->localPosition.z, 4);
  camera.localPosition.y = 300;  // far up the map: the wrapped layer is still around the camera
  frame();
  EXPECT_FLOAT_EQ(layers[0]->localPosition.y, -30.f);
  EXPECT_GE(layers[2]->localPosition.y, -5.f);
  EXPECT_LT(layers[2]->localPosition.y, 5.f);
  EXPECT_NEAR(std::fmod(layers[2]->localPosition.y + 1000, 10.f), std::fmod(-150.f + 1000, 10.f), 1e-3f)
      << "by whole periods: the same picture";
}

TEST_F(Backdrop, TheBackgroundIsOneOfItsPicturesPickedAtRandom) {
  std::set<uint32_t> seen;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    eng::random().seed(seed);
    auto& o = world.createObject("backdrop");
    auto& r = o.addComponent<eng::SpriteRenderer>();
    auto& pick = o.addComponent<SetBackground>();
    pick.Background = {eng::Sprite{11, 1, 1}, eng::Sprite{12, 1, 1}, eng::Sprite{13, 1, 1}};
    frame();
    seen.insert(r.sprite.texture);
    world.destroy(o);
  }
  EXPECT_EQ(seen, (std::set<uint32_t>{11, 12, 13}));
}

TEST_F(Backdrop, BigPicturesAreMadeOffTheFrame) {
  std::atomic<int> made{0};
  std::vector<eng::Sprite> pictures;
  for (int i = 0; i < 3; ++i)
    pictures.push_back(eng::SpriteRegistry::addLazy(16, 8, [&made, i] {
      ++made;
      eng::Image image(16, 8);
      image.pixels.assign(image.pixels.size(), 0xFF000000u | uint32_t(i));
      return image;
    }));
  auto& painter = world.createObject("painter").addComponent<OffFramePainter>();
  painter.pictures = pictures;
  frame();
  ASSERT_TRUE(testsupport::waitFor([&] { return made == 3; }));
  ASSERT_TRUE(stepUntil([&] { return painter.finished(); }, 5));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(eng::SpriteRegistry::holdsPixels(pictures[size_t(i)].texture));
    EXPECT_EQ(eng::SpriteRegistry::image(pictures[size_t(i)].texture)->pixels[0], 0xFF000000u | uint32_t(i));
  }
  EXPECT_EQ(made, 3) << "taken as made: drawing them makes nothing again";
  EXPECT_FALSE(eng::SpriteRegistry::provide(pictures[0], eng::Image(16, 8))) << "it holds its pixels already";
  EXPECT_FALSE(eng::SpriteRegistry::pendingMaker(pictures[0].texture));

  // Leaving the scene while the worker is busy waits for the picture in hand and drops the rest.
  eng::SpriteRegistry::releasePixels(pictures[1].texture, 0);
  std::atomic<bool> entered{false};
  eng::Sprite slow = eng::SpriteRegistry::addLazy(16, 8, [&entered] {
    entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return eng::Image(16, 8);
  });
  auto& late = world.createObject("late").addComponent<OffFramePainter>();
  late.pictures = {slow, pictures[1]};
  frame();
  ASSERT_TRUE(testsupport::waitFor([&] { return entered.load(); }));
  world.destroy(late.object());
  frame();
  EXPECT_FALSE(eng::SpriteRegistry::holdsPixels(slow.texture)) << "nothing is handed over once the scene is gone";
}

using MapPictures = MapSceneTest;

// Of the backdrops only the one picked is made, off the frame with the map's other big pictures, at the size
// it is drawn (a stretched one would cost the software window in every frame).
TEST_F(MapPictures, TheMapMakesItsPickedBackdropAheadAndNoOtherAtItsDrawnSize) {
  scenes::mapart::setMadeAhead(true);
  eng::ScopeGuard back([] { scenes::mapart::setMadeAhead(false); });
  storeProgress(30);
  world.loadSceneNow("MapScene_World3");
  frame();
  auto* painter = world.findComponent<OffFramePainter>();
  ASSERT_NE(painter, nullptr);
  ASSERT_TRUE(testsupport::waitFor([&] {
    frame();
    return painter->finished();
  }, std::chrono::seconds(120)));
  auto* lights = world.findComponent<SetBackground>();
  ASSERT_NE(lights, nullptr);
  auto* shown = lights->object().getComponent<eng::SpriteRenderer>();
  EXPECT_TRUE(eng::SpriteRegistry::holdsPixels(shown->sprite.texture)) << "made before it is first drawn";
  int made = 0;
  for (eng::Sprite s : lights->Background) made += eng::SpriteRegistry::holdsPixels(s.texture) ? 1 : 0;
  EXPECT_EQ(made, 1) << "the backdrops not shown are not made";
  const eng::Image* picture = eng::SpriteRegistry::image(shown->sprite.texture);
  ASSERT_NE(picture, nullptr);
  eng::Vec2 drawn = shown->size * scenes::mapart::pixelsPerUnit();
  EXPECT_NEAR(picture->width, drawn.x, 1.f);
  EXPECT_NEAR(picture->height, drawn.y, 1.f);
}

// The backdrop is made only as far as the window shows it: on every shape of window, and again once the
// window changes shape, it covers the window and is drawn at its own pixels (stretched across only as the
// window's shape stretches the map's background), in the light first picked.
TEST_F(MapPictures, TheBackdropCoversTheWindowAtItsOwnPixelsWhateverItsShape) {
  auto backdropCommand = [&](eng::Sprite shown) -> std::optional<eng::DrawCommand> {
    eng::DrawList list;
    eng::buildDrawList(world, list);
    for (const eng::DrawCommand& c : list.commands)
      if (c.texture == shown.texture) return c;
    return std::nullopt;
  };
  struct Case {
    eng::Vec2 screen;
    bool coversAcross;  // the narrowest windows of the camera's table show the camera's colour at the sides
  } cases[] = {{{480, 800}, true}, {{444, 963}, false}, {{720, 1280}, true}, {{600, 800}, true},
               {{800, 800}, true}, {{480, 800}, true}};
  world.setScreenSize(cases[0].screen);
  openMap("MapScene_World2");
  auto* lights = world.findComponent<SetBackground>();
  ASSERT_NE(lights, nullptr);
  auto* backdrop = lights->object().getComponent<eng::SpriteRenderer>();
  const auto light = [&] {
    return std::find(lights->Background.begin(), lights->Background.end(), backdrop->sprite) - lights->Background.begin();
  };
  const auto picked = light();
  ASSERT_LT(picked, std::ssize(lights->Background));
  for (const Case& k : cases) {
    world.setScreenSize(k.screen);
    frames(2);
    SCOPED_TRACE(testing::Message() << k.screen.x << " x " << k.screen.y);
    EXPECT_EQ(light(), picked) << "the same light";
    std::optional<eng::DrawCommand> c = backdropCommand(backdrop->sprite);
    ASSERT_TRUE(c.has_value());
    EXPECT_LE(c->dest.y, 0.f);
    EXPECT_GE(c->dest.y + c->dest.h, k.screen.y);
    if (k.coversAcross) {
      EXPECT_LE(c->dest.x, 0.f);
      EXPECT_GE(c->dest.x + c->dest.w, k.screen.x);
    }
    const float across = ScreenShare::of(k.screen, MultiResolution::BASE_WIDTH, MultiResolution::BASE_HEIGHT).percentScale;
    EXPECT_NEAR(c->dest.w, c->source.w * across, 1.5f);
    EXPECT_NEAR(c->dest.h, c->source.h, 1.5f) << "drawn at its own pixels, not stretched";
  }
}

// The layers are made only as far across as the window shows them, as the backdrop is: on every shape of
// window, and again once it changes shape, the far layer spans the window and each near strip still meets its
// edge of the window, each drawn at its own pixels.
TEST_F(MapPictures, TheLayersAreMadeOnlyAsWideAsTheWindowShowsWhateverItsShape) {
  struct Case {
    eng::Vec2 screen;
    bool coversAcross;  // as for the backdrop: the narrowest windows show the camera's colour at the sides
  } cases[] = {{{480, 800}, true}, {{720, 1280}, true}, {{444, 963}, false}, {{800, 800}, true}, {{600, 800}, true}};
  world.setScreenSize(cases[0].screen);
  openMap("MapScene_World5");
  for (const Case& k : cases) {
    world.setScreenSize(k.screen);
    frames(2);
    SCOPED_TRACE(testing::Message() << k.screen.x << " x " << k.screen.y);
    eng::DrawList list;
    eng::buildDrawList(world, list);
    const float across = ScreenShare::of(k.screen, MultiResolution::BASE_WIDTH, MultiResolution::BASE_HEIGHT).percentScale;
    for (const char* name : {"FarLayer", "MidLayer"}) {
      eng::SceneObject* holder = world.find(name);
      ASSERT_NE(holder, nullptr) << name;
      const float wholePixels = holder->getComponent<MapLayerFit>()->whole.x * scenes::mapart::pixelsPerUnit();
      int drawn = 0;
      float left = k.screen.x, right = 0;
      for (size_t t = 0; t < holder->childCount(); ++t) {
        auto* r = holder->child(t)->getComponent<eng::SpriteRenderer>();
        if (!r || !r->sprite) continue;
        for (const eng::DrawCommand& c : list.commands) {
          if (c.texture != r->sprite.texture) continue;
          ++drawn;
          left = std::min(left, c.dest.x);
          right = std::max(right, c.dest.x + c.dest.w);
          EXPECT_NEAR(c.dest.w, c.source.w * across, 1.5f) << name << ": drawn at its own pixels";
          EXPECT_NEAR(c.dest.h, c.source.h, 1.5f) << name;
          if (k.coversAcross) {
            EXPECT_LT(c.source.w, wholePixels - 2) << name << ": less than the whole width made";
          }
        }
      }
      EXPECT_GT(drawn, 0) << name;
      if (k.coversAcross) {
        EXPECT_LE(left, 0.f) << name;
        EXPECT_GE(right, k.screen.x) << name;
      }
    }
  }
}

// A level button's faces are made at the size a button at rest is drawn, in the first world's smaller
// buttons too: neither shrunk from a bigger picture nor blown up.
TEST_F(MapPictures, LevelButtonFacesAreMadeAtTheSizeTheyAreDrawn) {
  storeProgress(1003);
  for (const char* scene : {"MapScene", "MapScene_World3"}) {
    SCOPED_TRACE(scene);
    openMap(scene);
    if (popUpOpen()) pressButton("BtnClose");
    eng::DrawList list;
    eng::buildDrawList(world, list);
    int faces = 0;
    for (size_t look = 0; look < 3; ++look)
      for (const eng::DrawCommand& c : list.commands)
        if (c.texture == loader().MapSprite[look].texture) {
          ++faces;
          EXPECT_NEAR(c.source.w, std::max(c.dest.w, c.dest.h), 1.5f);
        }
    EXPECT_GT(faces, 0) << "buttons in view";
  }
}

// Each layer is its pictures stacked three times: however far the map is paged, they still cover what the
// camera sees, from top to bottom, with no gap where one copy meets the next.
TEST_F(MapPictures, TheLayersCoverTheViewWhereverTheMapIsScrolled) {
  storeProgress(1530);
  openMap("MapScene_World4");
  pressButton("BtnClose");
  ASSERT_NE(world.mainCamera(), nullptr);
  const float bottom = world.mainCamera()->object().position().y;
  for (int page = 0; page < 12; ++page) {
    const eng::Camera* cam = world.mainCamera();
    const float y = cam->object().position().y, half = cam->orthographicSize;
    for (const char* name : {"FarLayer", "MidLayer"}) {
      eng::SceneObject* holder = world.find(name);
      ASSERT_NE(holder, nullptr) << name;
      // The rows of the view covered, in steps of a tenth of a unit.
      std::vector<bool> covered(size_t(2 * half * 10) + 1, false);
      for (size_t t = 0; t < holder->childCount(); ++t)
        if (auto* r = holder->child(t)->getComponent<eng::SpriteRenderer>(); r && r->sprite) {
          const eng::SceneObject* tile = holder->child(t);
          const float mid = tile->position().y;
          for (size_t i = 0; i < covered.size(); ++i) {
            const float at = y - half + float(i) / 10;
            if (std::abs(at - mid) <= r->size.y / 2 + 1e-3f) covered[i] = true;
          }
        }
      EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0) << name << " after " << page << " pages";
    }
    input.keyPress(eng::Key::PageUp);
    seconds(0.5f);
  }
  EXPECT_GT(world.mainCamera()->object().position().y, bottom + 40) << "the pages went up the map";
}

}  // namespace
