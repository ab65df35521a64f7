// The game program run as a script would: what it prints, its exit status and its report when the input
// is bad.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/app/game_process.h"
#include "tests/render/virtual_display.h"

namespace {

// Each test gets its own folder holding the settings and an empty Maps folder, so a level is
// missing unless the test puts it there. Results come back two ways: GameRun carries the exit
// status and printed text, and report() reads the JSON file a run wrote when given --report.
class GameRunTest : public ::testing::Test {
 protected:
  // A copy of the shipped settings and only the level files a case writes.
  GameRunTest() {
    // Also makes the assets folder above Maps, which the copy on the next line needs because
    // copy_file creates no folders.
    std::filesystem::create_directories(dir.file("assets/Maps"));
    std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + "/assets/settings.json", dir.file("assets/settings.json"));
  }
  // The store path and the assets folder are added to every run, so the game never reads the
  // shipped levels or writes to the player's own store. Several runs within one test share the
  // same prefs.db, so a later run starts from what an earlier one saved.
  GameRun run(std::vector<std::string> args, bool headless = true, std::vector<std::string> environment = {}) {
    if (headless) args.push_back("--headless");
    args.insert(args.end(), {"--prefs", dir.file("prefs.db")});
    environment.push_back("BM_ASSETS_DIR=" + dir.file("assets"));
    return runGameProgram(args, environment);
  }
  // Text that is not JSON makes parse throw, which gtest reports as a failure of the test.
  nlohmann::json report() const { return nlohmann::json::parse(readFile(dir.file("report.json"))); }

  // Members are built before the constructor body runs, so the folder is already there when the
  // body fills it.
  TempDir dir;
};

TEST_F(GameRunTest, RefusedInputExitsWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  // Status 2 marks input refused before play; status 1 marks a run that failed later. /dev/full
  // can be opened but every write to it fails for lack of space, so the last row reaches the
  // failure only when the report is written.
  const Case cases[] = {
      {{"--set", "bogus=1"}, 2, "--set bogus: there is no such setting"},
      {{"--set", "level_seconds=nan"}, 2, "--set level_seconds: the value must be a number above 0"},
      {{"--set", "window_width=wide"}, 2, "--set window_width: the value must be a whole number"},
      {{"--seconds", "inf"}, 2, "--seconds needs a number of seconds above 0"},
      {{"--classic", "429497"}, 2, "--classic needs a level from 1 to 100000"},
      {{"--frames", "1", "--report", "/dev/full"}, 1, "Cannot write the report to /dev/full"},
  };
  for (const Case& c : cases) {
    GameRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST_F(GameRunTest, LevelThatCannotBePlayedEndsAHeadlessRunWithItsReason) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: the level file is missing
    const char* line;
  };
  const Case cases[] = {
      {"missing", nullptr, "Level \"Maps/7\" cannot be played: the file is missing"},
      {"broken", "1,1,1\n", "Level \"Maps/7\" cannot be played: only 4 pieces, 63 codes needed"},
  };
  for (const Case& c : cases) {
    // Remove does nothing when the file is absent, so the first row passes through here unharmed
    // and no row inherits a level file from the one before.
    std::filesystem::remove(dir.file("assets/Maps/7.txt"));
    if (c.file) dir.write("assets/Maps/7.txt", c.file);
    GameRun r = run({"--level", "7", "--frames", "600", "--report", dir.file("report.json")});
    EXPECT_NE(r.status, 0) << c.what << "\n" << r.output;
    nlohmann::json j = report();
    // Each fallback given to value() would fail its check, so a key absent from the report counts
    // as wrong: "" is not LEVEL_ERROR, 0 is not 7, and 600 is not below 10.
    EXPECT_EQ(j.value("state", ""), "LEVEL_ERROR") << c.what << " " << j.dump();
    EXPECT_EQ(j.value("error", ""), c.line) << c.what;
    EXPECT_EQ(j.value("level", 0), 7) << c.what;
    EXPECT_LT(j.value("frames", 600), 10) << c.what << ": nothing to play, so the run ends at once";
  }
  // Classic mode reads Maps/classic.txt, which this test never copies. The report overwrites the
  // one from the loop, and its mode shows that it belongs to this run.
  GameRun classic = run({"--classic", "3", "--frames", "600", "--report", dir.file("report.json")});
  EXPECT_NE(classic.status, 0);
  EXPECT_EQ(report().value("error", ""), "Level \"Maps/classic\" cannot be played: the file is missing");
  EXPECT_EQ(report().value("mode", ""), "Classic");
}

TEST_F(GameRunTest, WithoutADisplayTheWindowIsRefusedInOneLine) {
  // Names without "=" are removed from the child's environment, so the result is the same on a
  // desktop that does have a display.
  GameRun r = run({"--frames", "30"}, false, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_NE(r.status, 0) << r.output;
  size_t at = r.output.find("no display found; run with --headless, or set DISPLAY");
  EXPECT_NE(at, std::string::npos) << r.output;
  // Starting 20 characters on skips the "display" inside the message itself, and the capital
  // DISPLAY at its end does not match. Another hit would mean a second complaint was printed.
  EXPECT_EQ(r.output.find("display", at + 20), std::string::npos) << "one line:\n" << r.output;

  // Asked for on purpose, the invisible driver is used.
  GameRun offscreen = run({"--frames", "3"}, false,
                          {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(offscreen.status, 0) << offscreen.output;
}

}  // namespace

namespace {

TEST_F(GameRunTest, AScriptDrivesTheGameAndTheReportSaysWhereItWent) {
  // With the classic file in place the level can be opened; its absence is the error tested
  // earlier.
  std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + "/assets/Maps/classic.txt", dir.file("assets/Maps/classic.txt"));
  // Four lines, hence the 4 played below. The wait gives the press time to change the scene before
  // the last expect looks at it.
  dir.write("play.txt",
            "expect scene HomeScene\n"
            "press BtnClassic\n"
            "wait 0.3\n"
            "expect scene PlayScene\n");
  // No --frames or --seconds is given, so only the end of the script can end this run.
  GameRun r = run({"--skip-splash", "--script", dir.file("play.txt"), "--report", dir.file("report.json"),
                   "--list-touchables"});
  EXPECT_EQ(r.status, 0) << r.output;
  nlohmann::json j = report();
  EXPECT_EQ(j["scenes_visited"], nlohmann::json::array({"HomeScene", "PlayScene"})) << j.dump();
  EXPECT_EQ(j["script"]["played"], 4);
  EXPECT_EQ(j["script"]["ok"], true);
  EXPECT_LT(j.value("frames", 1000), 40) << "a headless run ends with its script";
  EXPECT_NE(r.output.find("name\tscene\tx\ty\tkind\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("BtnPause\tPlayScene\t"), std::string::npos) << "the open scene's buttons:\n" << r.output;

  dir.write("lost.txt", "wait 0.1\npress BtnNowhere\n");
  GameRun lost = run({"--skip-splash", "--script", dir.file("lost.txt"), "--report", dir.file("report.json")});
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(lost.output.find("script line 2: nothing called \"BtnNowhere\" takes a press in scene \"HomeScene\""),
            std::string::npos)
      << lost.output;
  // The report is still written after a failed script, with ok set to false.
  EXPECT_EQ(report()["script"]["ok"], false);

  dir.write("bad.txt", "wait soon\n");
  GameRun bad = run({"--script", dir.file("bad.txt")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("bad.txt: line 1: wait needs a number of seconds"), std::string::npos) << bad.output;
}

}  // namespace

namespace {

// The same script drives the window: the run goes on after it, until its frames are run. A frame count, not
// seconds: a loaded machine may take seconds over the first frame, and every frame covers the script's waits.
TEST_F(GameRunTest, AScriptDrivesTheWindowToo) {
  render_test::VirtualDisplay screen(600, 900);
  // An empty display name means there is no X server to draw on, so the test is skipped and not
  // failed.
  if (screen.display().empty()) GTEST_SKIP() << "no virtual X server (Xvfb, Debian package xvfb)";
  // Goes to the info scene and back, so HomeScene must appear twice in scenes_visited: the list
  // keeps the order of visits and does not merge repeats.
  dir.write("info.txt",
            "wait 0.5\n"
            "press BtnInfo\n"
            "wait 0.5\n"
            "expect scene InfoScene\n"
            "press BtnBack\n"
            "wait 0.5\n"
            "expect scene HomeScene\n");
  // Passing false leaves --headless off. The environment points the game at the virtual screen and
  // takes Wayland away, so no window opens on the desktop of whoever runs the test.
  GameRun r = run({"--skip-splash", "--script", dir.file("info.txt"), "--frames", "240", "--report",
                   dir.file("report.json")},
                  false, {"DISPLAY=" + screen.display(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json j = report();
  EXPECT_EQ(j["script"]["ok"], true) << j.dump();
  EXPECT_EQ(j["scenes_visited"], nlohmann::json::array({"HomeScene", "InfoScene", "HomeScene"})) << j.dump();
}

}  // namespace

namespace {

// --autoplay started at the home screen: the bot goes through the map, level after level, as a player's taps;
// the report lists what it played and where the saved records now stand.
TEST_F(GameRunTest, AutoplayFromTheHomeScreenPlaysLevelsThroughTheMap) {
  std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + "/assets/MapPositions.txt", dir.file("assets/MapPositions.txt"));
  for (int level = 1; level <= 6; ++level) {
    std::string name = "/assets/Maps/" + std::to_string(level) + ".txt";
    // The leading slash joins the name to the source folder; substr(1) drops it, so
    // "/assets/Maps/3.txt" becomes "assets/Maps/3.txt" inside the test's folder.
    std::filesystem::copy_file(std::string(BM_SOURCE_DIR) + name, dir.file(name.substr(1)));
  }
  GameRun r = run({"--skip-splash", "--autoplay", "--seconds", "240", "--report", dir.file("report.json")});
  EXPECT_EQ(r.status, 0) << r.output;
  nlohmann::json j = report();
  const nlohmann::json& played = j["levels_played"];
  ASSERT_TRUE(played.is_array()) << j.dump();
  // One level would not show the bot moving on to the next, so at least two are required.
  ASSERT_GE(played.size(), 2u) << j.dump();
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i]["level"], int(i) + 1) << j.dump();
    EXPECT_EQ(played[i]["won"], true) << j.dump();
    EXPECT_GE(played[i]["stars"].get<int>(), 1) << j.dump();
  }
  // The next level, open and not yet won; one more when the time ran out on a win panel before its Next.
  int frontier = j["frontier"].get<int>(), after = int(played.size()) + 1;
  // With three levels listed, after is 4, so a frontier of 4 or 5 passes; 3 would mean the last
  // win had not opened the level behind it.
  EXPECT_TRUE(frontier == after || frontier == after + 1) << j.dump();
  const nlohmann::json& visited = j["scenes_visited"];
  // Must come before the indexing: reading past the end of a const JSON array is undefined.
  ASSERT_GE(visited.size(), 3u);
  EXPECT_EQ(visited[0], "HomeScene");
  EXPECT_EQ(visited[1], "MapScene");
  EXPECT_EQ(visited[2], "PlayScene");
  EXPECT_EQ(j["invariants"]["ok"], true) << j.dump();
}

}  // namespace
