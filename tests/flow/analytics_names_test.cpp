// The screen names and level events sent to analytics.
#include "engine/device.h"
#include "flow/PLayerInfo.h"
#include "flow_fixture.h"
#include "services/GameConfig.h"

namespace {

class AnalyticsNamesTest : public FlowTest {};

// The name is read anew after each load. Mode and level stand in it only for the play scene, so
// leaving Classic level 3 for HomeScene must drop both.
TEST_F(AnalyticsNamesTest, ScreenNamesCarryTheModeAndLevelInPlay) {
  const std::string prefix = "1.0_" + eng::deviceModel() + "_";
  loadPlay(MODE_ARCADE, 12);
  EXPECT_EQ(GameConfig::Instance()->screenName(), prefix + "PlayScene-Arcade_Level 12");
  loadPlay(MODE_CLASSIC, 3);
  EXPECT_EQ(GameConfig::Instance()->screenName(), prefix + "PlayScene-Classic_Level 3");
  world.loadSceneNow("HomeScene");
  EXPECT_EQ(GameConfig::Instance()->screenName(), prefix + "HomeScene");
  GameConfig::Instance()->GAnalytic_HitScreen();
  EXPECT_TRUE(log.contains("Analytics screen: " + prefix + "HomeScene"));
}

// The method adds the version and category itself and passes the action through unchanged. The
// label stays empty and the value 0.
TEST_F(AnalyticsNamesTest, LevelEventGoesUnderTheVersionCategory) {
  loadPlay(MODE_ARCADE, 7);
  GameConfig::Instance()->GAnalytic_HitEvent_LevelComplete("SM-X_Arcade_Win_7");
  EXPECT_TRUE(log.contains("category=1.0_LEVEL-COMPLETE action=SM-X_Arcade_Win_7 label= value=0"));
}

}  // namespace
