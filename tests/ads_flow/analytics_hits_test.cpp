// The analytics hits as they land in the analytics file: the screen names of the home and play scenes, the
// level event of a win, each written as soon as it is sent; and what the home screen does when it comes up.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "flow/MusicController.h"
#include "flow/Timer.h"
#include "services/GameConfig.h"
#include "tests/ads_flow/ads_flow_fixture.h"

namespace adsflow {
namespace {

std::vector<std::string> screens(const std::vector<nlohmann::json>& hits) {
  std::vector<std::string> names;
  for (const auto& hit : hits)
    if (hit.value("type", "") == "screen") names.push_back(hit.value("name", ""));
  return names;
}

class AnalyticsHitsTest : public AdsFlowTest {};

TEST_F(AnalyticsHitsTest, ScreenNamesCarrySceneModeAndLevel) {
  struct Case {
    const char* name;
    int mode;   // -1: the home scene
    int level;
    const char* screen;
  };
  const Case cases[] = {
      {"home", -1, 0, "1.0_SM-X_HomeScene"},
      {"Arcade 12", 1, 12, "1.0_SM-X_PlayScene-Arcade_Level 12"},
      {"Classic 3", 0, 3, "1.0_SM-X_PlayScene-Classic_Level 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t before = analyticsHits().size();
    if (c.mode < 0) {
      loadHome();  // the hit is sent while the scene wakes, before any frame
    } else {
      loadPlay(c.mode, c.level);
      ASSERT_TRUE(openPlay());  // sent once the board is built
    }
    std::vector<std::string> sent = screens(analyticsHits());
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back(), c.screen);
  }
}

TEST_F(AnalyticsHitsTest, AWonArcadeLevelSendsItsEventUnderTheVersion) {
  loadPlay(1, 7);
  ASSERT_TRUE(openPlay());
  timer().WinUI->setActive(true);
  frame();  // the win panel starts
  std::vector<nlohmann::json> hits = analyticsHits();
  ASSERT_FALSE(hits.empty());
  const nlohmann::json& event = hits.back();
  EXPECT_EQ(event.value("type", ""), "event");
  EXPECT_EQ(event.value("category", ""), "1.0_LEVEL-COMPLETE");
  EXPECT_EQ(event.value("action", ""), "SM-X_Arcade_Win_7");
  EXPECT_EQ(event.value("label", "?"), "");
  EXPECT_EQ(event.value("value", -1), 0);
}

TEST_F(AnalyticsHitsTest, TheHomeScreenAsksForItsInterstitialThenSendsItsHitThenPlaysTheMenuMusic) {
  loadHome();
  const auto& lines = log.lines();
  auto at = [&](const std::string& needle) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(needle) != std::string::npos) return int(i);
    return -1;
  };
  int interstitial = at("Interstitial requested at placement MainMenu");
  int hit = at("Analytics screen: 1.0_SM-X_HomeScene");
  ASSERT_GE(interstitial, 0);
  EXPECT_GT(hit, interstitial);
  EXPECT_FALSE(config().bIsShowedAdsMainMenu) << "the run's one chance is used";

  frame();  // it starts
  eng::AudioSource* music = MusicController::Music->audiosource.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(eng::Audio::name(music->clip), "MenuMusic");

  // Coming back home in the same run never shows the placement again.
  loadPlay(1, 5);
  frame();
  runFor(0.6f);
  loadHome();
  EXPECT_FALSE(overlayShown("Interstitial"));
  EXPECT_EQ(screens(analyticsHits()).back(), "1.0_SM-X_HomeScene");
}

}  // namespace
}  // namespace adsflow
