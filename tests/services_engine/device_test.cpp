#include "engine/device.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/utsname.h>

#include <chrono>
#include <thread>

#include "engine/log.h"
#include "tests/services_engine/temp_dir.h"

namespace {

struct ModelCase {
  const char* fileText;  // nullptr: no file
  const char* expected;
};

TEST(Device, ModelIsTheTrimmedProductNameOrLinuxDesktop) {
  const ModelCase cases[] = {
      {"  ThinkPad X1 Carbon \n", "ThinkPad X1 Carbon"},
      {"OptiPlex 7090", "OptiPlex 7090"},
      {"\n", "Linux Desktop"},
      {"To Be Filled By O.E.M.\n", "Linux Desktop"},
      {nullptr, "Linux Desktop"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    std::string path = c.fileText ? dir.write("product_name", c.fileText) : dir.file("absent");
    EXPECT_EQ(eng::readDeviceModel(path), c.expected) << (c.fileText ? c.fileText : "(no file)");
  }
  EXPECT_FALSE(eng::deviceModel().empty());
}

struct OsCase {
  const char* fileText;
  const char* expected;
};

TEST(Device, OsReleasePrettyNameIsUnquoted) {
  const OsCase cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Single Quoted'\n", "Single Quoted"},
      {"PRETTY_NAME=Bare\n", "Bare"},
      {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
      {"NAME=Nothing pretty\n", ""},
  };
  TempDir dir;
  for (const auto& c : cases) EXPECT_EQ(eng::readOsPrettyName(dir.write("os-release", c.fileText)), c.expected);
}

TEST(Device, OperatingSystemNamesTheKernel) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  std::string os = eng::operatingSystem();
  EXPECT_NE(os.find(std::string("Linux ") + names.release), std::string::npos) << os;
  EXPECT_FALSE(os.starts_with(","));
}

TEST(Device, ReachabilityCanBeFixed) {
  eng::setReachabilityOverride(false);
  EXPECT_FALSE(eng::internetReachable());
  eng::setReachabilityOverride(true);
  EXPECT_TRUE(eng::internetReachable());
  eng::setReachabilityOverride(std::nullopt);
}

TEST(Device, ScreenSizeDefaultsToPortraitAndIgnoresNonsense) {
  EXPECT_EQ(eng::screenSize(), (eng::ScreenSize{480, 800}));
  eng::setScreenSize(1080, 1920);
  EXPECT_EQ(eng::screenSize(), (eng::ScreenSize{1080, 1920}));
  eng::LogCapture log;
  eng::setScreenSize(0, -5);
  EXPECT_EQ(eng::screenSize(), (eng::ScreenSize{1080, 1920}));
  EXPECT_EQ(log.lines().size(), 1u);
  eng::setScreenSize(480, 800);
}

}  // namespace

// The process's age is read from the system's start time: a test process is seconds old, and grows older.
TEST(Device, ProcessAgeIsSmallPositiveAndGrows) {
  double first = eng::secondsSinceProcessStart();
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, 3600.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_GT(eng::secondsSinceProcessStart(), first);
}

TEST(Device, UsableCpusFollowTheAffinityMask) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  int pinned = eng::usableCpuCount();
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(pinned, 1) << "as under taskset -c " << first;
  EXPECT_EQ(eng::usableCpuCount(), CPU_COUNT(&before));
}
