// The screen names and level events sent to analytics.
#include "engine/device.h"
#include "flow/PLayerInfo.h"
#include "play_fixture.h"
#include "services/GameConfig.h"

namespace {

class AnalyticsNamesTest : public PlayFixture {};

TEST_F(AnalyticsNamesTest, ScreenNamesCarryTheModeAndLevelInPlay) {
  const std::string prefix = "1.0_" + eng::deviceModel() + "_";
  loadPlay(1, 12);
  EXPECT_EQ(GameConfig::Instance()->screenName(), prefix + "PlayScene-Arcade_Level 12");
  loadPlay(0, 3);
  EXPECT_EQ(GameConfig::Instance()->screenName(), prefix + "PlayScene-Classic_Level 3");
  world.loadSceneNow("HomeScene");
  EXPECT_EQ(GameConfig::Instance()->screenName(), prefix + "HomeScene");
  GameConfig::Instance()->GAnalytic_HitScreen();
  EXPECT_TRUE(log.contains("Analytics screen: " + prefix + "HomeScene"));
}

TEST_F(AnalyticsNamesTest, LevelEventGoesUnderTheVersionCategory) {
  loadPlay(1, 7);
  GameConfig::Instance()->GAnalytic_HitEvent_LevelComplete("SM-X_Arcade_Win_7");
  EXPECT_TRUE(log.contains("category=1.0_LEVEL-COMPLETE action=SM-X_Arcade_Win_7 label= value=0"));
}

}  // namespace
