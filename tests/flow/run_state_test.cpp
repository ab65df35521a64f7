// What outlives a scene lives in RunState, under the names the game reads it by, with one reset.
#include <gtest/gtest.h>

#include "board/GribManager.h"
#include "common/RunState.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "play/BoardInvariant.h"
#include "services/GameConfig.h"

namespace {

// Overwrites the state that outlives a scene with values unlike the starting ones, so that a reset
// which skips one of them is caught. The first test then resets and compares each value through
// the class that the game reads it by. A value added to the run's state needs a line both here and
// in that test; without the line here, the comparison would pass even if the reset forgot it. The
// second test does the same for event subscriptions.
void scribbleOverEverything() {
  PLayerInfo::MODE = MODE_ARCADE;
  PLayerInfo::MapPlayer.Level = 17;
  PLayerInfo::MapPlayer.Name = "17";
  PLayerInfo::MapPlayer.HightScore = 12345;
  PLayerInfo::BACKGROUND = 3;
  PLayerInfo::m_iLevelWinCount = 4;
  DataLoader::MyData.resize(2500);
  DataLoader::m_iLastLevelOffline = 90;
  DataLoader::m_iCurrentLevel = 91;
  CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_PER;
  GribManager::iCountReCreate = 12;
  runState.levelError = "Level \"Maps/3\" cannot be played";
  setBoardInvariantChecks(true);
}

}  // namespace

TEST(RunState, ResetPutsBackEveryValueAsAtTheStartOfTheRun) {
  scribbleOverEverything();
  RunState::reset();
  EXPECT_EQ(PLayerInfo::MODE, MODE_CLASSIC);
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 0);
  EXPECT_EQ(PLayerInfo::MapPlayer.Name, "");
  EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, 0);
  EXPECT_EQ(PLayerInfo::BACKGROUND, 0);
  EXPECT_EQ(PLayerInfo::m_iLevelWinCount, 0);
  EXPECT_TRUE(DataLoader::MyData.empty());
  EXPECT_EQ(DataLoader::m_iLastLevelOffline, 0);
  EXPECT_EQ(DataLoader::m_iCurrentLevel, 0);
  EXPECT_EQ(CameraMovement::pStatusMoveFrom, eTypeMoveFrome::MOVE_FROM_HOME);
  EXPECT_EQ(GribManager::iCountReCreate, 0);
  EXPECT_EQ(runState.levelError, "");
  EXPECT_FALSE(boardInvariantChecks());
}

TEST(RunState, ResetEndsEverySubscriptionToTheSecondNetwork) {
  int calls = 0;
  // The tokens are kept in variables, so these subscriptions are still alive when
  // RunState::reset() has to end them.
  eng::ads::Subscription token = GameConfig::OnSecondaryAdsFinished.subscribe([&calls] { ++calls; });
  // Ended at once through its own token, so this event is already without a subscriber before the
  // reset.
  GameConfig::OnSecondaryAdsFailed.subscribe([&calls] { ++calls; }).reset();
  eng::ads::Subscription skipped = GameConfig::OnSecondaryAdsSkiped.subscribe([&calls] { ++calls; });
  GameConfig::OnSecondaryAdsFinished.raise();
  // One handler listens to this event, so a single raise gives 1; this proves that subscribing
  // works before its end is tested.
  ASSERT_EQ(calls, 1);

  RunState::reset();
  for (EventSecondaryRewardVideo* event : {&GameConfig::OnSecondaryAdsFinished, &GameConfig::OnSecondaryAdsSkiped,
                                           &GameConfig::OnSecondaryAdsFailed, &GameConfig::OnSecondaryAdsNotReady}) {
    EXPECT_EQ(event->subscriberCount(), 0u);
    // Raising an event without subscribers must be harmless and leave calls at 1.
    event->raise();
  }
  EXPECT_EQ(calls, 1) << "a handler subscribed before the reset is never called after it";
}
