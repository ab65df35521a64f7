// `cmake --install` into a temporary prefix, then the installed game as a desktop and a player meet it: the
// files where desktops, icon themes and `man` look, the desktop entry and metainfo passing their validators,
// the manual page covering every option, a level played to its end, and the asset lookup.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/format.h"
#include "tests/services_engine/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Installs the build into a temporary prefix once for the whole suite, then judges the result from
// outside, by reading the installed files and running the installed program through a shell.
// Commands go through run(), which pairs the exit status with the combined output, and
// Installed::game() adds an environment cut off from the caller's settings. Expected names and the
// version come from the source tree's assets/settings.json, so the installed files are held
// against one reference. The tests share the prefix, so one that moves installed files must put
// them back before it ends.
struct Result {
  int status = -1;  // the exit status; -1 when the command did not exit by itself
  std::string output;
};

// Runs a shell command, stdout and stderr together.
Result run(const std::string& command) {
  Result r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  // Drains the pipe to its end before pclose, so a command with more output than the pipe holds
  // can finish. Appending by length keeps zero bytes.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.output.append(buffer, n);
  int status = pclose(pipe);
  // A shell ended by a signal has no exit status; -1 stays in place and fails every comparison
  // with 0.
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  return r;
}

// `command -v` is the shell's own lookup and exits 0 only when it finds the name.
bool haveCommand(const std::string& name) { return run("command -v " + name).status == 0; }

// Reads the source tree's copy, which stays in place while a test has the installed assets moved
// away.
nlohmann::json gameSettings() { return nlohmann::json::parse(readFile(BM_SOURCE_DIR "/assets/settings.json")); }

// One install for the whole program: it copies 2500 level files and a sanitized binary.
class Installed : public ::testing::Test {
 protected:
  // Runs once, before the first test and without a fixture object, which is why the results are
  // kept in statics.
  static void SetUpTestSuite() {
    root_ = new TempDir;
    prefix_ = root_->file("prefix");
    installLog_ = run(eng::format("'{}' --install '{}' --prefix '{}'", BM_CMAKE_COMMAND, BM_BINARY_DIR, prefix_));
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  // A fatal failure in SetUp skips the test body, so after a failed install each test reports the
  // install log instead of checking a partial prefix.
  void SetUp() override { ASSERT_EQ(installLog_.status, 0) << installLog_.output; }

  static std::string path(const std::string& relative) { return prefix_ + "/" + relative; }
  static std::string appId() { return gameSettings().at("package_id"); }
  // The installed program, away from the source tree and with none of the caller's asset settings.
  static Result game(const std::string& args, const std::string& environment = "") {
    // `env` handles -u before the assignments, so a BM_ASSETS_DIR passed in `environment` still
    // takes effect after the caller's own is dropped. Starting in / keeps the working directory
    // out of the source tree. Leak detection is off so that a leak report cannot alter the status
    // or output under test.
    return run(eng::format("cd / && env -u BM_ASSETS_DIR XDG_DATA_HOME='{}' ASAN_OPTIONS=detect_leaks=0 {} '{}' {}",
                           root_->file("data"), environment, path("bin/brightmoor"), args));
  }

  static TempDir* root_;
  static std::string prefix_;
  static Result installLog_;
};

TempDir* Installed::root_ = nullptr;
std::string Installed::prefix_;
Result Installed::installLog_;

// Width, height and colour type from a PNG's header chunk.
struct PngHeader {
  uint32_t width = 0, height = 0;
  int colourType = -1;
};

PngHeader pngHeader(const std::string& file) {
  const std::string bytes = readFile(file);
  PngHeader h;
  // Byte 25 is the last one read, hence the minimum of 26. Anything that is not a PNG returns 0 x
  // 0 with colour type -1, which matches no expected icon.
  if (bytes.size() < 26 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return h;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // Most significant byte first: 0, 0, 2, 0 gives 512. The cast to uint8_t keeps bytes of 128
    // and above from being sign-extended.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(bytes[at + i]);
    return v;
  };
  h.width = be32(16);
  h.height = be32(20);
  h.colourType = uint8_t(bytes[25]);
  return h;
}

// "Key=value" of a desktop entry's main group.
std::string desktopValue(const std::string& entry, const std::string& key) {
  std::smatch m;
  // The key must start a line and be followed directly by "=", so "Name" matches neither
  // "GenericName=" nor "Name[de]=". The first match wins, and the key goes into the pattern
  // unescaped.
  if (std::regex_search(entry, m, std::regex("(^|\n)" + key + "=([^\n]*)"))) return m[2];
  return "";
}

TEST_F(Installed, EverythingIsWhereDesktopsLook) {
  const std::string id = appId();
  const std::vector<std::string> files{"bin/brightmoor",
                                      "share/brightmoor/settings.json",
                                      "share/brightmoor/Maps/1.txt",
                                      "share/brightmoor/Maps/2500.txt",
                                      "share/brightmoor/Maps/classic.txt",
                                      "share/applications/" + id + ".desktop",
                                      "share/metainfo/" + id + ".metainfo.xml",
                                      "share/man/man6/brightmoor.6"};
  for (const std::string& file : files)
    EXPECT_TRUE(fs::is_regular_file(path(file))) << file;
  // Being a regular file says nothing about the execute bit, so that is checked separately.
  EXPECT_TRUE((fs::status(path("bin/brightmoor")).permissions() & fs::perms::owner_exec) != fs::perms::none);
  // The size is read from the image itself, so a 48 px picture filed under 64x64 fails although
  // its path is right.
  for (uint32_t px : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
    const std::string icon = eng::format("share/icons/hicolor/{0}x{0}/apps/{1}.png", px, id);
    PngHeader h = pngHeader(path(icon));
    EXPECT_EQ(h.width, px) << icon;
    EXPECT_EQ(h.height, px) << icon;
    EXPECT_EQ(h.colourType, 6) << icon << ": not RGBA";
  }
}

TEST_F(Installed, DesktopEntryAndMetainfoPassTheirValidators) {
  // A missing validator fails the test instead of skipping it, unlike groff in the manual page
  // test.
  ASSERT_TRUE(haveCommand("desktop-file-validate")) << "install desktop-file-utils (scripts/deps.sh test)";
  ASSERT_TRUE(haveCommand("appstreamcli")) << "install appstream (scripts/deps.sh test)";
  const std::string id = appId(), desktop = path("share/applications/" + id + ".desktop"),
                    metainfo = path("share/metainfo/" + id + ".metainfo.xml");
  Result entryCheck = run("desktop-file-validate '" + desktop + "'");
  EXPECT_EQ(entryCheck.status, 0) << entryCheck.output;
  EXPECT_EQ(entryCheck.output, "");  // hints and warnings too
  // --no-net keeps the result independent of the network. Only the status is checked here, so
  // pedantic hints that leave it at 0 are allowed.
  Result metaCheck = run("appstreamcli validate --no-net --pedantic '" + metainfo + "'");
  EXPECT_EQ(metaCheck.status, 0) << metaCheck.output;

  // What the two files point at is there, and says what the game says of itself.
  const std::string entry = readFile(desktop), meta = readFile(metainfo);
  EXPECT_EQ(desktopValue(entry, "Name"), gameSettings().at("product_name"));
  // The whole Exec value is used as a file name, so the entry must hold a bare program name; an
  // added argument would break this path.
  EXPECT_TRUE(fs::exists(path("bin/" + desktopValue(entry, "Exec"))));
  EXPECT_EQ(desktopValue(entry, "Icon"), id);
  EXPECT_NE(meta.find("<id>" + id + "</id>"), std::string::npos);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
  std::smatch newest;
  // The first release element counts as the newest, so a new release belongs at the top of the
  // list, with the version in settings.json changed to match.
  ASSERT_TRUE(std::regex_search(meta, newest, std::regex("<release version=\"([^\"]+)\"")));
  EXPECT_EQ(game("--version").output, "brightmoor " + std::string(newest[1]) + "\n");
  EXPECT_EQ(newest[1], gameSettings().at("version"));
}

TEST_F(Installed, TheManualPageCoversEveryOption) {
  const std::string manual = readFile(path("share/man/man6/brightmoor.6"));
  Result help = game("--help");
  ASSERT_EQ(help.status, 0) << help.output;
  std::set<std::string> options;
  const std::regex option("--[a-z][a-z-]*");
  const std::string& text = help.output;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  // Guards the loop below, which would pass without checking anything if the help text yielded no
  // options.
  EXPECT_GE(options.size(), 10u) << help.output;
  for (const std::string& o : options) {
    // The page is expected to write its dashes escaped, so "--level" is searched for as
    // "\-\-level".
    const std::string inRoff = std::regex_replace(o, std::regex("-"), "\\-");
    EXPECT_NE(manual.find(inRoff), std::string::npos) << o << " is not in the manual page";
  }
  if (haveCommand("groff")) {
    // With -z groff formats the page without printing it, so whatever reaches the output is a
    // complaint.
    Result lint = run("groff -man -ww -z '" + path("share/man/man6/brightmoor.6") + "'");
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "");
  }
}

TEST_F(Installed, TheInstalledGamePlaysALevelToItsEndAndItsProgressMoves) {
  const std::string report = root_->file("report.json"), played = root_->file("played/prefs.db");
  Result r = game(eng::format("--headless --autoplay --level 1 --seed 3 --seconds 600 --prefs '{}' --report '{}'",
                              played, report));
  ASSERT_EQ(r.status, 0) << r.output;
  // An exit status of 0 does not rule out errors logged on the way, so the output is searched as
  // well.
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  nlohmann::json j = nlohmann::json::parse(readFile(report));
  EXPECT_EQ(j.at("scene"), "PlayScene");
  const std::string state = j.at("state");
  // Either outcome will do; what matters is that the level ended within the time given.
  EXPECT_TRUE(state == "WIN" || state == "LOST") << j.dump(2);

  // To a file, into a store on another machine, and out again: the same keys.
  const std::string moved = root_->file("moved/prefs.db"), first = root_->file("first.json"),
                    second = root_->file("second.json");
  Result out = game(eng::format("--prefs '{}' --export-progress '{}'", played, first));
  ASSERT_EQ(out.status, 0) << out.output;
  Result in = game(eng::format("--prefs '{}' --import-progress '{}'", moved, first));
  ASSERT_EQ(in.status, 0) << in.output;
  Result again = game(eng::format("--prefs '{}' --export-progress '{}'", moved, second));
  ASSERT_EQ(again.status, 0) << again.output;
  // Compares the text byte for byte, so exporting the same progress must give the same order and
  // layout each time.
  EXPECT_EQ(readFile(second), readFile(first));
  // Two empty exports would also be equal; this makes sure there was progress to move.
  EXPECT_NE(readFile(first).find("\"DATA\""), std::string::npos);
}

TEST_F(Installed, WithoutItsAssetsItSaysWhereItLookedInOneLine) {
  const std::string assets = path("share/brightmoor"), away = root_->file("assets-elsewhere");
  // The assets are moved back before the first check, so a failed assertion cannot leave the
  // shared prefix without them.
  fs::rename(assets, away);
  Result lost = game("--headless --frames 5");
  Result found = game("--headless --frames 5", "BM_ASSETS_DIR='" + away + "'");
  fs::rename(away, assets);

  EXPECT_NE(lost.status, 0);
  ASSERT_EQ(std::count(lost.output.begin(), lost.output.end(), '\n'), 1) << lost.output;
  // The variable is reported as not set because game() removes it from the environment.
  for (const std::string& place :
       std::vector<std::string>{assets, "BM_ASSETS_DIR (not set)", "a source tree above " + path("bin")})
    EXPECT_NE(lost.output.find(place), std::string::npos) << place << " is not named in: " << lost.output;
  EXPECT_EQ(found.status, 0) << found.output;
  EXPECT_EQ(found.output.find("[error]"), std::string::npos) << found.output;
}

}  // namespace
