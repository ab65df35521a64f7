#include "engine/text_assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "tests/services_engine/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class TextAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("assets/Maps/12.txt", "1 2 3\n4 5 6\n");
    dir.write("outside.txt", "secret");
    eng::setAssetsRoot(dir.file("assets"));
  }
  void TearDown() override { eng::setAssetsRoot(eng::defaultAssetsRoot()); }
  TempDir dir;
};

TEST_F(TextAssetsTest, NameReadsTheTxtFileUnderTheRoot) {
  eng::LogCapture log;
  EXPECT_EQ(eng::loadTextAsset("Maps/12"), "1 2 3\n4 5 6\n");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextAssetsTest, NamesLeavingTheRootAreRefused) {
  const std::string names[] = {"../outside", "Maps/../../outside", "..", "/etc/passwd",
                               "Maps\\12",   "",                   std::string("Maps/12\0", 8)};
  for (const std::string& name : names) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::loadTextAsset(name).has_value()) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
}

TEST_F(TextAssetsTest, MissingFileNamesTheFullPath) {
  fs::create_directories(dir.file("assets/Maps/13.txt"));  // a folder is not a text file either
  for (const char* name : {"Maps/99", "Maps/13"}) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::loadTextAsset(name).has_value());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(dir.file("assets/") + name + ".txt"), 1) << log.lines()[0];
  }
}

TEST(DefaultAssetsRoot, EnvironmentThenFolderBesideTheProgram) {
  const char* saved = std::getenv("BM_ASSETS_DIR");
  std::string savedValue = saved ? saved : "";
  setenv("BM_ASSETS_DIR", "/somewhere/assets", 1);
  EXPECT_EQ(eng::defaultAssetsRoot(), "/somewhere/assets");

  unsetenv("BM_ASSETS_DIR");
  fs::path found = eng::defaultAssetsRoot();
  if (saved) setenv("BM_ASSETS_DIR", savedValue.c_str(), 1);
  fs::path program = fs::read_symlink("/proc/self/exe");
  if (!program.string().starts_with(BM_SOURCE_DIR "/")) GTEST_SKIP() << "built outside the source tree";
  EXPECT_EQ(found, fs::path(BM_SOURCE_DIR) / "assets");
}

}  // namespace
