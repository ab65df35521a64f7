// Analytics hits: one JSON line per hit, on disk as soon as the call returns, text of any kind kept valid,
// the file and the two configured strings from the settings, and a file that cannot be written costing one
// log line and no crash; the file moved aside to <file>.1 when it would pass its limit, no hit lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analytics/tracker.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "tests/services_engine/temp_dir.h"

using namespace eng::analytics;
using Json = nlohmann::json;

namespace {

std::vector<Json> readHits(const std::string& path) {
  std::vector<Json> hits;
  std::istringstream lines(readFile(path));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(Json::accept(line)) << line;
    if (Json::accept(line)) hits.push_back(Json::parse(line));
  }
  return hits;
}

bool isUtcStamp(const Json& time) {
  static const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
  return time.is_string() && std::regex_match(time.get<std::string>(), iso);
}

class TrackerTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("logs/analytics.jsonl");  // its folder does not exist yet
  Tracker tracker{{path, "1.0", "Brightmoor"}};
};

TEST_F(TrackerTest, EachHitIsOneJsonLineOnDiskAtOnce) {
  tracker.logScreen("1.0_SM-X_HomeScene");
  std::vector<Json> hits = readHits(path);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["type"], "screen");
  EXPECT_EQ(hits[0]["name"], "1.0_SM-X_HomeScene");
  EXPECT_TRUE(isUtcStamp(hits[0]["time"])) << hits[0]["time"];

  tracker.logEvent("1.0_LEVEL-COMPLETE", "SM-X_Arcade_Win_7", "", 0);
  hits = readHits(path);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1]["type"], "event");
  EXPECT_EQ(hits[1]["category"], "1.0_LEVEL-COMPLETE");
  EXPECT_EQ(hits[1]["action"], "SM-X_Arcade_Win_7");
  EXPECT_EQ(hits[1]["label"], "");
  ASSERT_TRUE(hits[1]["value"].is_number_integer());
  EXPECT_EQ(hits[1]["value"], 0);
  EXPECT_TRUE(isUtcStamp(hits[1]["time"]));

  tracker.logEvent("c", "a", "l", -9000000000LL);  // beyond 32 bits
  hits = readHits(path);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2]["value"].get<int64_t>(), -9000000000LL);
  EXPECT_EQ(tracker.droppedHits(), 0);
}

TEST_F(TrackerTest, AnyTextStaysOneValidLine) {
  const std::vector<std::string> names = {
      "quote \" and backslash \\", "two\nlines", "tab\tand \x01 control", "Zoë · ★ 4.6", "broken \xC3\x28 utf-8",
  };
  for (const std::string& name : names) tracker.logScreen(name);
  std::vector<Json> hits = readHits(path);
  ASSERT_EQ(hits.size(), names.size());
  for (size_t i = 0; i + 1 < names.size(); ++i) EXPECT_EQ(hits[i]["name"], names[i]);
  EXPECT_NE(hits.back()["name"].get<std::string>().find("broken"), std::string::npos);
}

TEST_F(TrackerTest, UnwritableFileLogsOnceAndDropsItsHits) {
  std::string blocker = dir.write("plain-file", "not a folder");
  Tracker broken({blocker + "/analytics.jsonl", "1.0", "Brightmoor"});
  eng::LogCapture log;
  broken.logScreen("a");
  broken.logEvent("b", "c", "d", 1);
  broken.logScreen("e");
  EXPECT_EQ(log.count("Analytics: cannot write"), 1);
  EXPECT_EQ(broken.droppedHits(), 3);
  EXPECT_EQ(readFile(blocker), "not a folder");
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// One hit into a file that already holds `current` (and `older` as .1, when given), limited to `limit` bytes.
TEST(TrackerRotation, TheFileMovesAsideOnlyWhenTheHitWouldPassTheLimit) {
  const std::string hit = R"({"type":"screen","name":"new","time":"2024-05-01T12:00:00.000Z"})";  // + newline
  const uint64_t hitBytes = hit.size() + 1;
  const std::string full = R"({"pad":")" + std::string(989, 'x') + "\"}\n";  // one line of 1000 bytes
  struct Case {
    const char* what;
    std::string current, older;
    uint64_t limit;
    bool rotates;
  } cases[] = {
      {"well under the limit", "{}\n", "", 1000, false},
      {"the hit exactly fills it", full, "", 1000 + hitBytes, false},
      {"one byte over", full, "", 1000 + hitBytes - 1, true},
      {"already past the limit", full, "", 10, true},
      {"a second rotation replaces .1", full, "the older hits\n", 1000, true},
      {"an empty file takes a hit larger than the limit", "", "", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string path = dir.write("analytics.jsonl", c.current);
    if (!c.older.empty()) dir.write("analytics.jsonl.1", c.older);
    Tracker tracker({path, "1.0", "Brightmoor", {}, c.limit});
    tracker.logScreen("new");
    std::vector<Json> hits = readHits(path);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back()["name"], "new");
    EXPECT_EQ(tracker.droppedHits(), 0);
    if (c.rotates) {
      EXPECT_EQ(hits.size(), 1u);  // the newest hit starts the new file
      EXPECT_EQ(readFile(path + ".1"), c.current);
    } else {
      EXPECT_EQ(readFile(path).substr(0, c.current.size()), c.current);
      EXPECT_EQ(exists(path + ".1"), !c.older.empty());
      EXPECT_EQ(readFile(path + ".1"), c.older);  // untouched, or still missing
    }
  }
}

// Many hits through a small limit: never more than two files, neither past the limit, and the two together
// hold the latest hits in order with none missing at the seam.
TEST(TrackerRotation, ManyHitsKeepTwoBoundedFilesWithTheLatestHitsInOrder) {
  TempDir dir;
  std::string path = dir.file("analytics.jsonl");
  const uint64_t limit = 1000;
  Tracker tracker({path, "1.0", "Brightmoor", {}, limit});
  int rotations = 0;
  std::string lastOlder;
  for (int i = 0; i < 200; ++i) {
    tracker.logEvent("1.0_LEVEL-COMPLETE", "SM-X_Arcade_Win_" + std::to_string(i), "", i);
    ASSERT_LE(std::filesystem::file_size(path), limit) << "hit " << i;
    std::string older = readFile(path + ".1");
    if (older != lastOlder) ++rotations;
    lastOlder = older;
    std::vector<Json> together = readHits(path + ".1");
    for (const Json& h : readHits(path)) together.push_back(h);
    ASSERT_FALSE(together.empty());
    EXPECT_EQ(together.back()["value"], i);
    for (size_t k = 1; k < together.size(); ++k)
      ASSERT_EQ(together[k]["value"].get<int>(), together[k - 1]["value"].get<int>() + 1) << "hit " << i;
  }
  EXPECT_GT(rotations, 10);  // the limit was reached many times over, not once
  EXPECT_LE(std::filesystem::file_size(path + ".1"), limit);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
  EXPECT_EQ(tracker.droppedHits(), 0);
}

TEST(TrackerRotation, AMoveThatFailsLogsOnceAndTheHitsGoOnIntoTheFile) {
  TempDir dir;
  std::string path = dir.write("analytics.jsonl", std::string(200, 'x') + "\n");
  dir.write("analytics.jsonl.1/keep", "a folder stands where the older file goes");
  Tracker tracker({path, "1.0", "Brightmoor", {}, 100});
  eng::LogCapture log;
  for (int i = 0; i < 5; ++i) tracker.logEvent("c", "a", "l", i);
  EXPECT_EQ(log.count("Analytics: cannot move"), 1);
  EXPECT_EQ(log.count("Analytics: cannot write"), 0);
  EXPECT_EQ(tracker.droppedHits(), 0);
  std::vector<Json> hits;
  std::istringstream lines(readFile(path));
  for (std::string line; std::getline(lines, line);)
    if (Json::accept(line)) hits.push_back(Json::parse(line));
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits.back()["value"], 4);
  EXPECT_TRUE(std::filesystem::is_directory(path + ".1"));

  // Once the way is clear the full file moves aside at the next hit.
  std::filesystem::remove_all(path + ".1");
  tracker.logScreen("cleared");
  EXPECT_EQ(readHits(path).size(), 1u);
  EXPECT_TRUE(std::filesystem::is_regular_file(path + ".1"));
}

TEST(TrackerSettings, FileAndConfiguredStringsComeFromTheSettings) {
  TempDir dir;
  eng::Settings& s = eng::settings();
  struct Restore {  // other tests of this program read the real values
    std::map<std::string, std::string, std::less<>> saved = eng::settings().values();
    ~Restore() {
      for (const char* key : {"version", "product_name", "analytics_file", "analytics_file_max_kib"})
        if (auto it = saved.find(key); it != saved.end()) eng::settings().set(key, it->second);
    }
  } restore;
  s.set("version", "2.5");
  s.set("product_name", "Test Product");
  s.set("analytics_file", dir.file("custom.jsonl"));
  s.set("analytics_file_max_kib", "64");
  Tracker custom;
  EXPECT_EQ(TrackerConfig::fromSettings().maxFileBytes, 64u * 1024);
  EXPECT_EQ(custom.version(), "2.5");
  EXPECT_EQ(custom.productName(), "Test Product");
  custom.logScreen("x");
  EXPECT_EQ(readHits(dir.file("custom.jsonl")).size(), 1u);

  // Empty: the file goes into the data folder.
  s.set("analytics_file", "");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  Tracker inDataDir;
  inDataDir.logScreen("y");
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(inDataDir.file(), dir.path() + "/brightmoor/analytics.jsonl");
  EXPECT_EQ(readHits(inDataDir.file()).size(), 1u);
}

}  // namespace
