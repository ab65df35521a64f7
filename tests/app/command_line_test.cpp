/*
 * Passes argument lists straight to parseCommandLine, with no process started, and checks the two
 * halves of what it returns. A good line fills in the options and leaves the error empty, while a
 * bad one puts a reason in the error, so both tests tell acceptance from refusal by that string
 * alone.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

using app::parseCommandLine;

TEST(CommandLine, ParsesEveryFlag) {
  auto r = parseCommandLine({"--headless", "--seed", "7", "--prefs", "/tmp/p.db", "--frames", "120", "--seconds",
                             "2.5", "--scene", "HomeScene", "--level", "12", "--skip-splash", "--autoplay",
                             "--report", "out.json", "--set", "ads_fill=0", "--screenshot", "30:/tmp/a.png",
                             "--check-invariants", "--version"});
  // Has to stop the test on an error: the seed and level read below are dereferenced, which is
  // undefined when the parser left them unset.
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_TRUE(o.headless && o.skipSplash && o.autoplay && o.checkInvariants && o.version);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.prefsPath, "/tmp/p.db");
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.scene, "HomeScene");
  EXPECT_EQ(*o.level, 12);
  EXPECT_EQ(o.reportPath, "out.json");
  EXPECT_EQ(o.settings, std::vector<std::string>{"ads_fill=0"});
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_EQ(o.screenshots[0].first, 30);
  EXPECT_EQ(o.screenshots[0].second, "/tmp/a.png");
}

TEST(CommandLine, RefusesBadInput) {
  // In the --level 3 with --classic 2 row each flag is valid alone, so only the pair is refused.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},           {"--seed"},          {"--seed", "x"},        {"--frames", "-3"},
      {"--seconds", "1s"},   {"--level", "0"},    {"--level", "2501"},    {"--classic", "0"},
      {"--set", "novalue"},  {"--set", "=1"},     {"--screenshot", "12"}, {"--level", "3", "--classic", "2"},
      {"--report"},          {"--scene", ""},      {"--seconds", "nan"},   {"--seconds", "inf"},
      {"--seconds", "-inf"}, {"--seconds", "0"},   {"--seconds", "1e999"}, {"--classic", "100001"},
      {"--classic", "429497"},
  };
  for (const auto& args : bad) {
    auto r = parseCommandLine(args);
    EXPECT_NE(r.error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
  // The limit itself passes, which pins the 100001 row above as one too many.
  EXPECT_EQ(*parseCommandLine({"--classic", "100000"}).options.classic, 100000);
}
