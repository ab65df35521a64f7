// Starting the game on a preference store that cannot be used: a store named with --prefs stops the game with
// one clear line, the default one falls back to memory; neither is moved or changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "tests/services_engine/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class PrefsStart : public ::testing::Test {
 protected:
  PrefsStart() {
    if (const char* v = std::getenv("XDG_DATA_HOME")) savedXdg_ = v;
    options.headless = true;
    options.frames = 1;
  }
  ~PrefsStart() override {
    if (savedXdg_) setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    eng::installPrefs(nullptr);
  }
  // A folder where the store file should be, holding something of the player's.
  std::string folderInPlaceOfTheStore(const std::string& path) const {
    fs::create_directories(path);
    std::ofstream(path + "/keep.txt") << "mine";
    return path;
  }
  static bool untouched(const std::string& folder) {
    return fs::is_directory(folder) && readFile(folder + "/keep.txt") == "mine" &&
           std::distance(fs::directory_iterator(fs::path(folder).parent_path()), fs::directory_iterator()) == 1;
  }

  TempDir dir;
  app::Options options;
  eng::LogCapture log;

 private:
  std::optional<std::string> savedXdg_;
};

TEST_F(PrefsStart, ADirectoryNamedWithPrefsStopsTheGameWithOneLine) {
  options.prefsPath = folderInPlaceOfTheStore(dir.file("saves/prefs.db"));
  EXPECT_NE(app::runGame(options), 0);
  EXPECT_EQ(log.count(options.prefsPath), 1) << "one clear line naming it";
  EXPECT_TRUE(log.contains("is a directory"));
  EXPECT_TRUE(untouched(options.prefsPath));
}

TEST_F(PrefsStart, ADirectoryAtTheDefaultPlaceKeepsProgressInMemory) {
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  std::string place = folderInPlaceOfTheStore(dir.file("brightmoor/prefs.db"));
  EXPECT_EQ(app::runGame(options), 0);
  EXPECT_EQ(log.count("progress is kept in memory for this run"), 1);
  EXPECT_EQ(log.count(place), 1);
  EXPECT_FALSE(eng::prefs().persistent());
  EXPECT_TRUE(untouched(place));
}

}  // namespace
