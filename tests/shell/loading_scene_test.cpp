// The loading sequence: splash out of black, to black, the loading screen, 120 bar steps, then "HomeScene".
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/world.h"
#include "scenes/scene_registry.h"
#include "services/LoadingSceneScript.h"

namespace {

// Steps a bare world with its own input. The script pointer belongs to the loaded scene, so it may
// be used only while "LoadingScene" is still there.
struct LoadingRun : ::testing::Test {
  eng::World world;
  eng::Input input;
  LoadingSceneScript* script = nullptr;
  void SetUp() override {
    scenes::registerScenes(world);
    world.loadSceneNow("LoadingScene");
    script = world.findComponent<LoadingSceneScript>();
    ASSERT_NE(script, nullptr);
  }
  // Takes a point on the world's clock, not a duration: runTo(2.0) after runTo(0.5) steps about
  // 1.5 s more. The 1e-9 keeps a sum that rounding left just short of the target from costing an
  // extra frame. It also stops once the scene changes.
  void runTo(double seconds) {
    while (world.time().time + 1e-9 < seconds && world.sceneName() == "LoadingScene") world.step(1.f / 60, input);
  }
};

}  // namespace

TEST_F(LoadingRun, FadesAndShowsTheLoadingScreenOnTime) {
  runTo(0.5);
  EXPECT_NEAR(script->imgFade->color.a, 0.5f, 0.03f) << "the splash comes out of black in about 1 s";
  EXPECT_FALSE(script->imgBG->object().activeSelf());
  runTo(2.0);
  EXPECT_FLOAT_EQ(script->imgFade->color.a, 0.f);
  runTo(3.0);
  EXPECT_NEAR(script->imgFade->color.a, 0.5f, 0.03f) << "from 2.5 s it goes to black";
  // A frame lasts about 0.017 s, so 4.52 lies just over one frame past the switch at 4.5 s.
  runTo(4.52);
  EXPECT_TRUE(script->imgBG->object().activeSelf()) << "the loading screen appears at 4.5 s";
  EXPECT_FLOAT_EQ(script->imgLoadingBar->fillAmount, 0.f);
  runTo(5.55);
  EXPECT_GT(script->imgLoadingBar->fillAmount, 0.f) << "the bar starts at 5.5 s";
}

TEST_F(LoadingRun, ExactlyOneHundredTwentyStepsThenHome) {
  eng::Ref<LoadingSceneScript> loader(script);
  uint64_t firstBarFrame = 0;
  float lastFill = 0;
  int lastSteps = 0;
  // The cap of 1000 frames is about 16.7 s, well beyond the expected 7.5 s, so a sequence that
  // hangs fails instead of looping forever.
  while (world.sceneName() == "LoadingScene" && world.time().frame < 1000) {
    world.step(1.f / 60, input);
    // A step may change the scene and take the loader with it. Leaving here keeps the values read
    // after the step before.
    if (!loader) break;
    lastFill = loader->imgLoadingBar->fillAmount;
    lastSteps = loader->loadingStepsDone();
    if (lastFill > 0 && firstBarFrame == 0) firstBarFrame = world.time().frame;
  }
  EXPECT_EQ(world.sceneName(), "HomeScene");
  EXPECT_EQ(lastSteps, 119) << "the 120th step loads the home scene in the same frame";
  EXPECT_NEAR(lastFill, 120 * (1.f / 120), 1e-4f) << "120 additions of 1/120, not 121";
  // Both ends count: a bar first seen at frame 331 and finished at frame 450 took 450 - 331 + 1 =
  // 120 frames.
  EXPECT_EQ(world.time().frame - firstBarFrame + 1, 120u) << "the bar fills in 120 frames";
  EXPECT_NEAR(world.time().time, 5.5 + 120.0 / 60, 0.05);
}

TEST_F(LoadingRun, BackKeyDoesNothingWhileLoading) {
  runTo(1.0);
  input.keyPress(eng::Key::Back);
  world.step(1.f / 60, input);
  input.nextFrame();
  EXPECT_EQ(world.sceneName(), "LoadingScene");
  EXPECT_FALSE(world.quitRequested());
}
