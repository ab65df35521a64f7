/*
 * Reads text assets by name and looks for their folder, both against files laid out in a temporary
 * folder. The first fixture points the assets root at its own folder, so its tests pass only names
 * to loadTextAsset. The lookup tests hand findAssets a program path and a variable's value
 * directly, so the real environment plays no part. The last test starts the lookup from the
 * running program's own path.
 */
#include "engine/text_assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/services_engine/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class TextAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("assets/Maps/12.txt", "1 2 3\n4 5 6\n");
    // Lies beside the root, so "../outside" with .txt added is a real file: a refusal then comes
    // from the name, not from a missing file.
    dir.write("outside.txt", "secret");
    eng::setAssetsRoot(dir.file("assets"));
  }
  // Runs before dir is destroyed, so the root is off the folder by the time it is removed.
  void TearDown() override { eng::setAssetsRoot(eng::defaultAssetsRoot()); }
  TempDir dir;
};

TEST_F(TextAssetsTest, NameReadsTheTxtFileUnderTheRoot) {
  eng::LogCapture log;
  EXPECT_EQ(eng::loadTextAsset("Maps/12"), "1 2 3\n4 5 6\n");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextAssetsTest, NamesLeavingTheRootAreRefused) {
  // The length 8 keeps the NUL after the seven characters of Maps/12; without it the string would
  // be the valid name.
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

// The places of one machine: an installed game, a folder named by BM_ASSETS_DIR, a source tree with a build in it.
class AssetsLookupTest : public ::testing::Test {
 protected:
  // The place of each program decides what can be found: usr/bin has share/brightmoor next to it,
  // src/build/release has CMakeLists.txt and assets two folders up, elsewhere has neither.
  void SetUp() override {
    dir.write("usr/share/brightmoor/Maps/1.txt", "1");
    dir.write("usr/bin/brightmoor", "");
    dir.write("trial/Maps/1.txt", "1");
    dir.write("src/CMakeLists.txt", "");
    dir.write("src/assets/Maps/1.txt", "1");
    dir.write("src/build/release/brightmoor", "");
    dir.write("elsewhere/brightmoor", "");
    fs::create_directories(dir.file("empty"));
  }
  TempDir dir;
};

TEST_F(AssetsLookupTest, InstalledThenEnvironmentThenSourceTree) {
  struct Case {
    const char* program;
    const char* variable;  // BM_ASSETS_DIR, under the temporary folder; null: not set
    const char* found;     // under the temporary folder; null: none
  };
  const Case cases[] = {
      {"usr/bin/brightmoor", "trial", "usr/share/brightmoor"},  // the installed assets come first
      {"src/build/release/brightmoor", "trial", "trial"},
      {"src/build/release/brightmoor", nullptr, "src/assets"},
      {"src/build/release/brightmoor", "empty", "src/assets"},  // a folder without boards does not count
      {"elsewhere/brightmoor", "trial", "trial"},
      {"elsewhere/brightmoor", "empty", nullptr},
      {"elsewhere/brightmoor", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Kept in a local because c_str() below points into it for the whole call. An unset variable
    // is passed as null, not as this empty string.
    const std::string variable = c.variable ? dir.file(c.variable) : "";
    eng::AssetsLookup lookup = eng::findAssets(dir.file(c.program), c.variable ? variable.c_str() : nullptr);
    const std::string where = std::string(c.program) + " with " + (c.variable ? c.variable : "no variable");
    if (c.found) {
      EXPECT_EQ(lookup.root, dir.file(c.found)) << where;
    } else {
      EXPECT_FALSE(lookup.root) << where << ": " << lookup.root.value_or("");
    }
  }
}

TEST_F(AssetsLookupTest, EveryPlaceTriedIsNamed) {
  eng::AssetsLookup lookup = eng::findAssets(dir.file("elsewhere/brightmoor"), nullptr);
  ASSERT_FALSE(lookup.root);
  // The order counts too. For elsewhere/brightmoor the installed place is share/brightmoor beside
  // the elsewhere folder, then come the variable and the source tree.
  const std::vector<std::string> tried{dir.file("share/brightmoor"), "BM_ASSETS_DIR (not set)",
                                       "a source tree above " + dir.file("elsewhere")};
  EXPECT_EQ(lookup.tried, tried);
  lookup = eng::findAssets(dir.file("elsewhere/brightmoor"), dir.file("empty").c_str());
  EXPECT_EQ(lookup.tried.at(1), "BM_ASSETS_DIR=" + dir.file("empty"));
}

TEST(DefaultAssetsRoot, ATestProgramFindsTheSourceTree) {
  fs::path program = fs::read_symlink("/proc/self/exe");
  // The added slash keeps a neighbouring folder whose name merely begins with the source folder's
  // from passing as the tree.
  if (!program.string().starts_with(BM_SOURCE_DIR "/")) GTEST_SKIP() << "built outside the source tree";
  EXPECT_EQ(eng::findAssets(program.string(), nullptr).root, (fs::path(BM_SOURCE_DIR) / "assets").string());
}

}  // namespace
