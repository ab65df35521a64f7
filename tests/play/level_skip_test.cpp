// A board that offers no move in 31 draws.
#include <gtest/gtest.h>

#include "board/GribManager.h"
#include "engine/log.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"
#include "tests/support/test_support.h"

using namespace testsupport;

namespace {
// One cell: no board drawn on it can ever offer a move.
std::vector<std::string> oneCell() {
  std::vector<std::string> rows(9, "0000000");
  rows[8] = "0001000";
  return rows;
}
}  // namespace

class LevelSkip : public PlaySceneTest {};

TEST_F(LevelSkip, ClassicEndsLikeALossAndNeverShowsTheJewels) {
  eng::LogCapture log;
  loadLevelText(levelText(oneCell()), MODE_CLASSIC);
  seconds(1.3f);
  EXPECT_GE(GribManager::iCountReCreate, 31);
  EXPECT_TRUE(log.contains("LOSE"));
  EXPECT_EQ(GameController::action->GameState, Timer::LOST);
  seconds(1.f);
  EXPECT_EQ(GameController::action->GameState, Timer::LOST) << "play never opens afterwards";
  EXPECT_EQ(at(3, 0), nullptr) << "the failed board is never shown";
}

TEST_F(LevelSkip, ArcadeSkipsTheLevelWithTheBoardUnseen) {
  eng::LogCapture log;
  loadLevelText(levelText(oneCell()));
  frame();  // the build starts and counts its draws from 0
  ASSERT_TRUE(stepUntil([] { return GribManager::iCountReCreate >= 31; }, 1.5f));
  frame();
  ASSERT_NE(at(3, 0), nullptr);
  EXPECT_EQ(at(3, 0)->spriteObject()->localScale.x, 0.f) << "the failed board is never shown";
  EXPECT_TRUE(GameController::action->NoSelect->activeSelf()) << "play never opens";
  EXPECT_FALSE(log.contains("LOSE")) << "an Arcade level is passed, not lost";

  // 0.2 s later the next level starts.
  ASSERT_TRUE(stepUntil([] { return PLayerInfo::MapPlayer.Level == 3; }, 0.5f));
  frame();
  EXPECT_EQ(world.sceneName(), "PlayScene");
  EXPECT_EQ(PLayerInfo::MapPlayer.Name, "3");
}
