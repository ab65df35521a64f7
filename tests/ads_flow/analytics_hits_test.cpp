// The analytics hits as they land in the analytics file: the screen names of the home and play scenes, the
// level event of a win, each written as soon as it is sent; what the home screen does when it comes up; and
// the same hits reaching an analytics server while the frames run.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/matomo_sender.h"
#include "engine/analytics/tracker.h"
#include "engine/audio.h"
#include "engine/http.h"
#include "engine/settings.h"
#include "flow/MusicController.h"
#include "flow/Timer.h"
#include "services/GameConfig.h"
#include "tests/ads_flow/ads_flow_fixture.h"
#include "tests/services_engine/local_http_server.h"
#include "tests/services_engine/temp_dir.h"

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

// The analytics file within an eighth of its limit (1 KiB here) is moved aside at the next frame with
// nothing due, so that no hit has to; short of that, it stays where it is.
TEST_F(AnalyticsHitsTest, AFileNearItsLimitIsMovedAsideWhileNothingIsDue) {
  const std::string line = R"({"pad":")" + std::string(40, 'x') + "\"}\n";  // 50 bytes
  const std::string older = analyticsFile + ".1";
  struct Case {
    const char* what;
    int lines;  // already in the file when the hit comes
    bool movedAside;
  } cases[] = {{"past seven eighths of it", 17, true}, {"short of seven eighths", 13, false}};
  eng::settings().set("analytics_file_max_kib", "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += line;
    { std::ofstream(analyticsFile, std::ios::binary) << text; }
    std::filesystem::remove(older);
    eng::SceneObject* object = &world.createObject("GameConfig");
    GameConfig& game = object->addComponent<GameConfig>();
    frame();
    game.GAnalytic_HitScreen();
    EXPECT_FALSE(std::filesystem::exists(older)) << "the hit fitted: it moved nothing";
    frames(2);
    EXPECT_EQ(std::filesystem::exists(older), c.movedAside);
    if (c.movedAside) {
      EXPECT_EQ(readFile(older).substr(0, text.size()), text);
    }
    world.destroy(*object);
    frame();
  }
  eng::settings().set("analytics_file_max_kib", "1024");
  std::filesystem::remove(older);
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
  seconds(0.6f);
  loadHome();
  EXPECT_FALSE(overlayShown("Interstitial"));
  EXPECT_EQ(screens(analyticsHits()).back(), "1.0_SM-X_HomeScene");
}

TEST_F(AnalyticsHitsTest, WithAServerSetTheHitsReachItAsFramesRun) {
  LocalHttpServer server{{{"/stats/matomo.php", {LocalHttpServer::reply(200, R"({"status":"success","tracked":2})")}}}};
  struct Restore {
    ~Restore() { eng::settings().set("analytics_url", ""); }
  } restore;
  eng::settings().set("analytics_url", server.url("/stats/"));
  eng::settings().set("analytics_site_id", "4");
  world.addFrameHook([] { eng::http().poll(); });
  loadPlay(1, 7);
  ASSERT_TRUE(openPlay());
  timer().WinUI->setActive(true);
  frame();  // the win panel starts: its event is queued
  const eng::analytics::MatomoSender* sender = config().m_pAnalytics->server();
  ASSERT_NE(sender, nullptr);
  std::string sent;
  auto delivered = [&] {
    sent.clear();
    for (const auto& request : server.requests()) sent += request.body;
    return sender->queued() == 0 && sent.find("SM-X_Arcade_Win_7") != std::string::npos;
  };
  // The server answers on its own thread: frames run until it has, against a real deadline.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!delivered() && std::chrono::steady_clock::now() < deadline) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(delivered()) << sender->queued() << " " << sent;
  EXPECT_NE(sent.find("action_name=1.0_SM-X_PlayScene-Arcade_Level%207"), std::string::npos) << sent;
  EXPECT_NE(sent.find("e_a=SM-X_Arcade_Win_7"), std::string::npos) << sent;
  EXPECT_NE(sent.find("idsite=4"), std::string::npos) << sent;
}

}  // namespace
}  // namespace adsflow
