// The headless backend runs the real frame with injected input and stops at its limits; the sprite table
// behind every picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "tests/render/render_fixture.h"

using namespace eng;
using namespace render_test;

namespace {

class InputLog : public Component {
 public:
  std::vector<long> framesPressed;
  void update() override {
    if (!world().input().pointerEvents().empty()) framesPressed.push_back(long(world().time().frame));
  }
};

TEST(HeadlessBackend, StopsAtEachLimit) {
  struct Case {
    const char* what;
    RunOptions options;
    long quitAt;  // frame that requests quit, 0: none
    long expected;
  };
  std::vector<Case> cases = {
      {"frames", {.maxFrames = 7}, 0, 7},
      {"seconds", {.maxSeconds = 0.5}, 0, 30},
      {"quit", {.maxFrames = 100}, 4, 4},
      {"no frames", {.maxFrames = 0}, 0, 0},
  };
  for (Case& c : cases) {
    World world;
    world.setTimeScale(0);  // the running time limit counts even while the game is paused
    long seen = 0;
    c.options.afterFrame = [&](World& w) {
      if (++seen == c.quitAt) w.requestQuit();
    };
    EXPECT_EQ(makeHeadlessBackend()->run(world, c.options), c.expected) << c.what;
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

TEST(HeadlessBackend, InjectsInputBeforeEachFrameAndBuildsTheDrawList) {
  World world;
  world.createObject("Camera").addComponent<Camera>();
  auto& log = world.createObject("log").addComponent<InputLog>();
  auto& sr = world.createObject("s").addComponent<SpriteRenderer>();
  sr.sprite = solidSprite(4, 4);
  auto backend = makeHeadlessBackend(1.f / 30.f, [](World& w, Input& in) {
    // Injected before the frame: the frame number is still the last one's.
    if (w.time().frame == 2) in.press({1, 1});
  });
  EXPECT_EQ(backend->run(world, {.maxFrames = 5}), 5);
  EXPECT_EQ(log.framesPressed, std::vector<long>{3});
  EXPECT_NEAR(world.time().time, 5.0 / 30.0, 1e-6);
  ASSERT_NE(backend->lastDrawList(), nullptr);
  ASSERT_EQ(backend->lastDrawList()->commands.size(), 1u);
  EXPECT_EQ(backend->lastDrawList()->commands[0].texture, sr.sprite.texture);
  EXPECT_FALSE(backend->requestScreenshot("/tmp/never.png"));
}

TEST(SpriteRegistry, NamesVersionsAndBadPictures) {
  Sprite a = SpriteRegistry::add(Image(3, 2), "gem");
  Sprite b = SpriteRegistry::add(Image(1, 1));
  EXPECT_GE(a.texture, 1u);
  EXPECT_EQ(b.texture, a.texture + 1);
  EXPECT_EQ(a.width, 3);
  EXPECT_EQ(SpriteRegistry::find("gem"), a);
  EXPECT_FALSE(SpriteRegistry::find("nothing"));

  uint32_t before = SpriteRegistry::version(a.texture);
  SpriteRegistry::replace(a, Image(6, 4));
  EXPECT_NE(SpriteRegistry::version(a.texture), before);
  EXPECT_EQ(SpriteRegistry::image(a.texture)->width, 6);
  EXPECT_EQ(SpriteRegistry::image(0), nullptr);
  EXPECT_EQ(SpriteRegistry::version(0), 0u);

  LogCapture capture;
  EXPECT_FALSE(SpriteRegistry::add(Image(), "empty"));
  EXPECT_TRUE(capture.contains("empty"));
  SpriteRegistry::replace(Sprite{99999, 1, 1}, Image(1, 1));  // unknown: logged, nothing else
  EXPECT_EQ(capture.lines().size(), 2u);

  // After clear the ids start again, but no version repeats, so a cached texture is never taken as current.
  uint32_t lastVersion = SpriteRegistry::version(b.texture);
  SpriteRegistry::clear();
  EXPECT_EQ(SpriteRegistry::count(), 0u);
  EXPECT_EQ(SpriteRegistry::image(a.texture), nullptr);
  Sprite again = SpriteRegistry::add(Image(1, 1));
  EXPECT_EQ(again.texture, 1u);
  EXPECT_GT(SpriteRegistry::version(again.texture), lastVersion);
}

// Pictures made before they are shown (while the screen stands still) hold a bounded amount of memory: one
// that does not fit waits for its first showing, or for room left by pictures that have been shown.
TEST(SpriteRegistry, PicturesMadeAheadStayWithinTheirBudget) {
  SpriteRegistry::clear();
  std::vector<int> made(4, 0);
  auto lazy = [&](int index, int side) {
    return SpriteRegistry::addLazy(side, side, [&made, index, side] {
      ++made[size_t(index)];
      return Image(side, side);
    });
  };
  const int big = 724;  // 2 MiB: two do not fit together
  static_assert(size_t(big) * big * 4 * 2 > SpriteRegistry::kAheadBytes);
  Sprite small = lazy(0, 64), first = lazy(1, big), second = lazy(2, big), last = lazy(3, 64);
  while (SpriteRegistry::prepareNext()) {
  }
  EXPECT_EQ(made, (std::vector<int>{1, 1, 0, 1}));
  EXPECT_FALSE(SpriteRegistry::anyToPrepare());
  EXPECT_TRUE(SpriteRegistry::holdsPixels(small.texture));
  EXPECT_TRUE(SpriteRegistry::holdsPixels(last.texture));

  SpriteRegistry::image(first.texture);  // shown: it no longer counts as made ahead
  EXPECT_TRUE(SpriteRegistry::anyToPrepare());
  EXPECT_TRUE(SpriteRegistry::prepareNext());
  EXPECT_EQ(made[2], 1);
  EXPECT_TRUE(SpriteRegistry::holdsPixels(second.texture));
  EXPECT_FALSE(SpriteRegistry::prepareNext());
  SpriteRegistry::clear();
}

}  // namespace
