// The autoplay bot from the home screen: through the map, level after level, with the saved records to show
// for it, and a replay weaker than the best leaving the best alone.
#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/ui_system.h"
#include "flow/DataLoader.h"
#include "flow/PlayerUtils.h"
#include "scenes/scene_registry.h"
#include "scenes/shell_bot.h"
#include "scenes/start_options.h"
#include "tests/support/game_test.h"

namespace {

class ShellBotTest : public testsupport::GameTest {
 protected:
  ShellBotTest() : GameTest(424242) {
    scenes::registerScenes(world);
    eng::UiSystem::install(world);
    world.setScreenSize({480, 800});
    start.autoplay = true;
  }
  // Runs the bot until it has played `levels` levels in all, within a generous amount of game time.
  bool playUntil(size_t levels, float maxSeconds) {
    for (int f = 0; f < int(maxSeconds * 60); ++f) {
      if (bot.played().size() >= levels) return true;
      bot.inject(world, input);
      frame();
      scenes::afterFrame(world, start, checks, failure);
    }
    return bot.played().size() >= levels;
  }
  static Player saved(int level) {
    std::vector<Player> records = PlayerUtils().Load();
    return records[size_t(level - 1)];
  }

  scenes::ShellBot bot;
  scenes::StartOptions start;
  long checks = 0;
  std::string failure;
};

TEST_F(ShellBotTest, PlaysLevelAfterLevelThroughTheMapAndKeepsTheBest) {
  world.loadSceneNow("HomeScene");
  ASSERT_TRUE(playUntil(3, 600)) << "levels played: " << bot.played().size() << ", in " << world.sceneName();
  EXPECT_TRUE(failure.empty()) << failure;
  EXPECT_GT(checks, 0);
  for (int level = 1; level <= 3; ++level) {
    const scenes::ShellBot::Played& p = bot.played()[size_t(level - 1)];
    EXPECT_EQ(p.level, level);
    ASSERT_TRUE(p.won) << level;
    Player record = saved(level);
    EXPECT_GE(record.Stars, 1) << level;
    EXPECT_EQ(record.Stars, p.stars) << level;
    EXPECT_EQ(record.HightScore, p.score) << level;
  }
  EXPECT_FALSE(saved(4).Locked);
  EXPECT_EQ(saved(4).Stars, 0);
  EXPECT_TRUE(saved(5).Locked);

  // Level 2 had once been played far better: the bot's replay wins less, and the record keeps the best.
  Player best = saved(2);
  best.Stars = 3;
  best.HightScore = 900000;
  DataLoader::MyData[1] = best;
  PlayerUtils().Save(DataLoader::MyData);
  bot.replay = 2;
  ASSERT_TRUE(playUntil(4, 600));
  const scenes::ShellBot::Played& replay = bot.played().back();
  EXPECT_EQ(replay.level, 2);
  ASSERT_TRUE(replay.won);
  EXPECT_LT(replay.score, 900000);
  EXPECT_EQ(saved(2).HightScore, 900000);
  EXPECT_EQ(saved(2).Stars, 3);
  EXPECT_EQ(saved(3).HightScore, bot.played()[2].score) << "the others as they were";
  EXPECT_FALSE(saved(4).Locked);
}

}  // namespace
