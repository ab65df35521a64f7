// Analytics hits: one JSON line per hit, on disk as soon as the call returns, text of any kind kept valid,
// the file and the two configured strings from the settings, and a file that cannot be written costing one
// log line and no crash.
#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(TrackerSettings, FileAndConfiguredStringsComeFromTheSettings) {
  TempDir dir;
  eng::Settings& s = eng::settings();
  struct Restore {  // other tests of this program read the real values
    std::map<std::string, std::string, std::less<>> saved = eng::settings().values();
    ~Restore() {
      for (const char* key : {"version", "product_name", "analytics_file"})
        if (auto it = saved.find(key); it != saved.end()) eng::settings().set(key, it->second);
    }
  } restore;
  s.set("version", "2.5");
  s.set("product_name", "Test Product");
  s.set("analytics_file", dir.file("custom.jsonl"));
  Tracker custom;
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
