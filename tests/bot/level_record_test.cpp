// A whole Arcade level played the way `--autoplay --level N` plays it, in-process and headless: the win is
// saved in the preference store with the next level open, and a second process reads the same.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs.h"
#include "engine/ui_system.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"
#include "scenes/game_state_report.h"
#include "scenes/scene_registry.h"
#include "scenes/start_options.h"
#include "tests/support/game_test.h"

namespace {

constexpr int kLevel = 1;  // open in a first run's records, as a level reached on the map is
constexpr long kMaxFrames = 300 * 60;

// What the store holds for the level played and the one after it; empty when all is as expected.
std::string recordProblems(int level) {
  std::vector<Player> records = PlayerUtils().Load();
  if (records.size() <= size_t(level)) return "only " + std::to_string(records.size()) + " records";
  const Player& won = records[size_t(level - 1)];
  const Player& next = records[size_t(level)];
  std::string problems;
  if (won.Stars < 1) problems += "the level won has no stars; ";
  if (won.HightScore <= 0) problems += "the level won has no best score; ";
  if (won.Locked) problems += "the level won is locked; ";
  if (next.Locked) problems += "the next level is still locked; ";
  return problems;
}

class LevelRecord : public testsupport::GameTest {
 protected:
  LevelRecord() : GameTest(3) {
    dir_ = std::filesystem::temp_directory_path() / ("bot_record_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    prefsPath_ = (dir_ / "prefs.db").string();
    world.setScreenSize({96, 160});
  }
  ~LevelRecord() override {
    eng::installPrefs(std::make_unique<eng::Prefs>());  // off the file before it goes
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The game's own check after each frame, as a run with --autoplay makes it.
  void afterFrame() override { scenes::afterFrame(world, start, checks, failure); }

  std::filesystem::path dir_;
  std::string prefsPath_;
  scenes::StartOptions start;
  long checks = 0;
  std::string failure;
};

}  // namespace

TEST_F(LevelRecord, AWinIsSavedAndTheNextLevelOpensForTheNextRunToo) {
  auto store = std::make_unique<eng::Prefs>();
  ASSERT_TRUE(store->open(prefsPath_));
  eng::installPrefs(std::move(store));
  scenes::registerScenes(world);
  eng::UiSystem::install(world);
  start.level = kLevel;
  start.autoplay = true;
  ASSERT_TRUE(scenes::startGame(world, "PlayScene", start));
  ASSERT_FALSE(recordProblems(kLevel).empty()) << "the level was already won before it was played";

  for (long f = 0; f < kMaxFrames && !world.quitRequested(); ++f) frame();
  nlohmann::json report;
  scenes::addGameState(world, report);
  ASSERT_EQ(report["panel"], "win") << report.dump();
  EXPECT_EQ(report["state"], "WIN");
  EXPECT_GE(report["stars"].get<int>(), 1);
  EXPECT_TRUE(failure.empty()) << failure;
  EXPECT_GT(checks, 0);
  EXPECT_EQ(recordProblems(kLevel), "");

  // A fresh process on the same store, as the next start of the game.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = std::make_unique<eng::Prefs>();
    bool opened = store->open(prefsPath_);
    eng::installPrefs(std::move(store));
    _exit(opened && recordProblems(kLevel).empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process read other records";
}
