/*
 * Exercises the settings store: JSON files and key=value overrides are layered into one set of
 * values, which typed getters then read with a fallback default. Declared rules filter what files
 * and overrides may bring in, and undeclared keys from a file are still kept. Refused input is
 * checked from two sides, by the value that remains and by the captured log lines. Rules have to
 * be declared before the load or override they are meant to check.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "engine/log.h"
#include "engine/text_assets.h"
#include "tests/services_engine/temp_dir.h"

using eng::Settings;

namespace {

// GoogleTest builds a new fixture for each test, so values and rules set on this object do not
// carry over to the next one.
class SettingsTest : public ::testing::Test {
 protected:
  Settings settings;
  TempDir dir;
};

TEST_F(SettingsTest, ShippedDefaultsLoad) {
  eng::LogCapture log;
  ASSERT_TRUE(settings.loadFile(std::string(BM_SOURCE_DIR) + "/assets/settings.json"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(settings.string("product_name"), "Brightmoor");
  EXPECT_EQ(settings.integer("window_width"), 480);
  EXPECT_EQ(settings.integer("window_height"), 800);
  EXPECT_DOUBLE_EQ(settings.number("ads_fill"), 1.0);
  EXPECT_DOUBLE_EQ(settings.number("ads_load_delay"), 0.5);
  EXPECT_EQ(settings.string("server_base_url", "unset"), "");
  for (const char* key : {"font_path", "font_bold_path", "store_host", "publisher_account", "feedback_email",
                          "package_id", "seed", "analytics_file", "ads_test_device_id", "ads_banner_id",
                          "ads_interstitial_id", "ads_reward_video_id", "ads_secondary_game_id", "ads_fail"})
    EXPECT_TRUE(settings.has(key)) << key;
}

TEST_F(SettingsTest, UserFileThenOverridesWin) {
  // Loads merge key by key: the second file replaces b, adds d and leaves a and c as the first
  // file set them.
  ASSERT_TRUE(settings.loadFile(dir.write("defaults.json", R"({"a": "1", "b": "2", "c": "3"})")));
  ASSERT_TRUE(settings.loadFile(dir.write("user.json", R"({"b": "user", "d": 4})")));
  EXPECT_TRUE(settings.applyOverride("c=from=command"));
  EXPECT_TRUE(settings.applyOverride("e="));
  EXPECT_EQ(settings.string("a"), "1");
  EXPECT_EQ(settings.string("b"), "user");
  EXPECT_EQ(settings.string("c"), "from=command");  // only the first '=' splits
  EXPECT_EQ(settings.integer("d"), 4);
  EXPECT_TRUE(settings.has("e"));
  EXPECT_EQ(settings.string("e", "def"), "");
}

TEST_F(SettingsTest, JsonNumbersAndBooleansReadByKind) {
  ASSERT_TRUE(settings.loadFile(
      dir.write("typed.json", R"({"int": 7, "neg": -3, "real": 0.25, "yes": true, "no": false, "word": "On"})")));
  EXPECT_EQ(settings.integer("int"), 7);
  EXPECT_EQ(settings.integer("neg"), -3);
  EXPECT_DOUBLE_EQ(settings.number("real"), 0.25);
  EXPECT_DOUBLE_EQ(settings.number("int"), 7.0);
  EXPECT_TRUE(settings.boolean("yes"));
  // The default is the opposite of the stored value, so a getter that fell back to it would be
  // caught.
  EXPECT_FALSE(settings.boolean("no", true));
  EXPECT_TRUE(settings.boolean("word"));
  EXPECT_EQ(settings.string("yes"), "true");
}

// The complaint is made once per key, not once per read: "size" is read twice as an integer and
// once as a number, yet gives one line. A missing key is an ordinary case and gives the default
// silently.
TEST_F(SettingsTest, ValueOfAnotherKindReadsTheDefaultAndLogsOnce) {
  settings.set("size", "12px");
  settings.set("flag", "maybe");
  settings.set("ratio", "0.5");
  eng::LogCapture log;
  EXPECT_EQ(settings.integer("size", 9), 9);
  EXPECT_EQ(settings.integer("size", 9), 9);
  // A fraction is not cut down to an integer: "0.5" reads as the default 9, not as 0.
  EXPECT_EQ(settings.integer("ratio", 9), 9);
  EXPECT_DOUBLE_EQ(settings.number("size", 1.5), 1.5);
  EXPECT_TRUE(settings.boolean("flag", true));
  EXPECT_EQ(settings.integer("missing", 9), 9);
  EXPECT_EQ(log.count("\"size\""), 1);
  EXPECT_EQ(log.count("\"flag\""), 1);
  EXPECT_EQ(log.count("\"ratio\""), 1);
  EXPECT_EQ(log.count("missing"), 0);
}

TEST_F(SettingsTest, BrokenFileLogsOneLineAndKeepsTheValues) {
  settings.set("product_name", "Brightmoor");
  // The first text is cut off after a complete product_name entry, so a loader that stored entries
  // while still parsing would leave "Other" behind. The others are a top-level array, an empty
  // file and a key without a value.
  const char* broken[] = {R"({"product_name": "Other",)", "[1, 2]", "", "{\"a\": }"};
  for (const char* text : broken) {
    std::string path = dir.write("broken.json", text);
    eng::LogCapture log;
    EXPECT_FALSE(settings.loadFile(path)) << text;
    // This has to be an ASSERT, since the next check indexes the first line and would read past
    // the end if none was logged.
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_NE(log.lines()[0].find(path), std::string::npos);
    EXPECT_EQ(settings.string("product_name"), "Brightmoor") << text;
  }
  eng::LogCapture log;
  EXPECT_FALSE(settings.loadFile(dir.file("absent.json")));
  EXPECT_EQ(log.count(dir.file("absent.json")), 1);
}

TEST_F(SettingsTest, OnlyRegularFilesAreRead) {
  settings.set("product_name", "Brightmoor");
  // A directory with the name of a settings file: only its kind, not its name or existence, can
  // get it refused.
  std::string folder = dir.file("settings.json");
  std::filesystem::create_directories(folder);
  std::string fifo = dir.file("fifo.json");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody writes to it: reading it would wait for good
  for (const std::string& path : {folder, fifo}) {
    eng::LogCapture log;
    EXPECT_FALSE(settings.loadFile(path)) << path;
    EXPECT_EQ(log.count(path), 1) << path;
    EXPECT_EQ(settings.string("product_name"), "Brightmoor");
  }
}

namespace {
// The extra true on level_seconds shuts out the lower bound itself: its range reads "above 0 up to
// 86400", while ads_fill, without it, reads "from 0 to 1" and accepts 0.
std::vector<eng::SettingRule> someSpecs() {
  return {eng::textSetting("name"), eng::integerSetting("window_width", 100, 10000),
          eng::numberSetting("level_seconds", 0, 86400, true), eng::numberSetting("ads_fill", 0, 1),
          eng::booleanSetting("flag"), eng::choiceSetting("side", {"top", "bottom"})};
}
}  // namespace

TEST_F(SettingsTest, FileValuesOutOfRangeAreLeftOutWithOneLineEach) {
  settings.declare(someSpecs());
  eng::LogCapture log;
  // A bad value costs only its own entry, so the load still succeeds. Five entries break their
  // rules and give the five lines counted below; "extra" has no rule and is kept without a line.
  ASSERT_TRUE(settings.loadFile(dir.write("s.json", R"({"window_width": 0, "level_seconds": -5, "ads_fill": "nan",
      "flag": "maybe", "side": "left", "name": "Brightmoor", "extra": "kept"})")));
  for (const char* key : {"window_width", "level_seconds", "ads_fill", "flag", "side"}) {
    EXPECT_EQ(log.count(std::string("\"") + key + "\""), 1) << key;
    EXPECT_FALSE(settings.has(key)) << key;
  }
  EXPECT_EQ(log.lines().size(), 5u);
  EXPECT_EQ(settings.integer("window_width", 480), 480);
  EXPECT_DOUBLE_EQ(settings.number("level_seconds", 270), 270);
  EXPECT_EQ(settings.string("name"), "Brightmoor");
  EXPECT_EQ(settings.string("extra"), "kept");

  // NaN compares false with everything, so a range test that only asks whether a value is below
  // the minimum or above the maximum would let it through.
  ASSERT_TRUE(settings.loadFile(dir.write("nan.json", R"({"level_seconds": "nan"})")));
  EXPECT_DOUBLE_EQ(settings.number("level_seconds", 270), 270);
}

TEST_F(SettingsTest, OverridesOfDeclaredSettingsAreChecked) {
  settings.declare(someSpecs());
  // Loaded before the overrides because from_file has no rule; its presence in this file is what
  // makes the last case acceptable, while bogus is refused.
  ASSERT_TRUE(settings.loadFile(dir.write("s.json", R"({"from_file": "x"})")));
  struct Case {
    const char* assignment;
    const char* expected;  // in the log line; empty: accepted
  };
  const Case cases[] = {
      {"bogus=1", "no such setting"},
      {"window_width=0", "a whole number from 100 to 10000"},
      {"window_width=wide", "a whole number from 100 to 10000"},
      {"level_seconds=-5", "a number above 0 up to 86400"},
      {"level_seconds=nan", "a number above 0 up to 86400"},
      {"level_seconds=inf", "a number above 0 up to 86400"},
      {"ads_fill=1.5", "a number from 0 to 1"},
      {"flag=maybe", "true or false"},
      {"side=left", "one of top, bottom"},
      {"window_width=640", ""},
      {"level_seconds=0.5", ""},
      {"ads_fill=0", ""},
      {"flag=off", ""},
      {"side=top", ""},
      {"name=", ""},
      {"from_file=y", ""},  // a key the file brought is known
  };
  // The cases share one settings object and run in order, so the accepted values are still there
  // for the checks after the loop. The log capture is made anew for each case, which keeps the
  // line count to that case alone.
  for (const Case& c : cases) {
    eng::LogCapture log;
    bool accepted = settings.applyOverride(c.assignment);
    // Copies the characters before '=', so "side=left" gives "side". Every case needs an '=':
    // without one, find returns npos and the constructor would be asked for that many characters.
    std::string key(c.assignment, std::string_view(c.assignment).find('='));
    EXPECT_EQ(accepted, *c.expected == 0) << c.assignment;
    if (*c.expected == 0) continue;
    ASSERT_EQ(log.lines().size(), 1u) << c.assignment;
    EXPECT_NE(log.lines()[0].find(key), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.expected), std::string::npos) << log.lines()[0];
  }
  EXPECT_EQ(settings.integer("window_width"), 640);
  EXPECT_EQ(settings.string("side"), "top");
  EXPECT_EQ(settings.string("from_file"), "y");
}

TEST_F(SettingsTest, NumbersThatAreNotFiniteReadAsTheDefault) {
  // No rules are declared here and the texts go in through set, so it is the getter that has to
  // turn them down.
  for (const char* text : {"nan", "inf", "-inf", "infinity"}) {
    settings.set("ratio", text);
    EXPECT_DOUBLE_EQ(settings.number("ratio", 0.25), 0.25) << text;
  }
}

TEST_F(SettingsTest, UnusableEntriesAreSkippedOthersKept) {
  eng::LogCapture log;
  // An array and a null have no usable value; each is dropped with a line of its own and the load
  // still returns true.
  EXPECT_TRUE(settings.loadFile(dir.write("mixed.json", R"({"good": "yes", "list": [1], "nothing": null})")));
  EXPECT_EQ(settings.string("good"), "yes");
  EXPECT_FALSE(settings.has("list"));
  EXPECT_FALSE(settings.has("nothing"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SettingsTest, MalformedOverrideIsRefused) {
  // No '=' at all, an empty key, and an empty text. With no rules declared, the refusal comes from
  // the shape of the assignment, not from an unknown key.
  for (const char* assignment : {"no-equals", "=value", ""}) {
    eng::LogCapture log;
    EXPECT_FALSE(settings.applyOverride(assignment)) << assignment;
    EXPECT_EQ(log.lines().size(), 1u);
  }
  EXPECT_TRUE(settings.values().empty());
}

TEST_F(SettingsTest, DefaultsComeFromTheAssetsRoot) {
  dir.write("assets/settings.json", R"({"product_name": "Elsewhere"})");
  eng::setAssetsRoot(dir.file("assets"));
  EXPECT_TRUE(settings.loadDefaults());
  // The assets root is set through a free function, outside the fixture, so it is put back here;
  // otherwise later tests in the same process would look in this test's temporary directory.
  eng::setAssetsRoot(eng::defaultAssetsRoot());
  EXPECT_EQ(settings.string("product_name"), "Elsewhere");
}

}  // namespace
