// Screens left alone let the window sleep: the home screen until the player does something, a level in which
// only the clock runs until the clock's bar is due to move. Whatever starts asking for every frame (a poller
// added somewhere) is named in the failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/RunState.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/ui_system.h"
#include "engine/world.h"
#include "scenes/scene_registry.h"
#include "scenes/start_options.h"
#include "tests/support/test_support.h"

namespace {

struct RestTest : ::testing::Test {
  eng::World world;
  eng::Input input;
  RestTest() {
    RunState::reset();
    eng::random().seed(7);
    testsupport::registerSilentClips();
    eng::installPrefs(std::make_unique<eng::Prefs>());
    scenes::registerScenes(world);
    eng::UiSystem::install(world);
  }
  ~RestTest() override { RunState::reset(); }
  void seconds(double s) {
    for (int i = 0; i < int(s * 60); ++i) {
      world.step(1.f / 60, input);
      input.nextFrame();
    }
  }
  std::string wakes() const {
    std::string all;
    for (const std::string& line : world.describeWakes()) all += "\n  " + line;
    return all.empty() ? " (none)" : all;
  }
};

}  // namespace

TEST_F(RestTest, HomeScreenSleepsUntilInput) {
  ASSERT_TRUE(scenes::startGame(world, "HomeScene", {}));
  seconds(10);
  ASSERT_EQ(world.sceneName(), "HomeScene");
  EXPECT_GE(world.idleTime(), 5.0) << "what asks for frames:" << wakes();
}

TEST_F(RestTest, LevelWakesOnlyForItsClock) {
  scenes::StartOptions start;
  start.level = 2;  // level 1 opens the help panel
  ASSERT_TRUE(scenes::startGame(world, "PlayScene", start));
  seconds(4);  // the board opens after 1.5 s; the jewels settle
  double idle = world.idleTime();
  // The clock's bar moves a window pixel in about a second: a few wakes a second, not sixty.
  EXPECT_GT(idle, 0.1) << "what asks for frames:" << wakes();
  EXPECT_LT(idle, 0.5) << "the clock must still move on screen:" << wakes();
  ASSERT_FALSE(world.describeWakes().empty());
  EXPECT_NE(world.describeWakes().front().find("TimerUpdate"), std::string::npos) << wakes();
}
