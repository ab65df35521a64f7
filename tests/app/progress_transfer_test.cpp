// Saved progress to a file and back: a round trip keeps every key exactly; a file that does not check out whole
// changes nothing; the store is backed up before an import, keeping the last three copies.
#include "app/progress_transfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/progress_file.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/prefs_backup.h"
#include "tests/services_engine/temp_dir.h"

namespace fs = std::filesystem;
using eng::PrefsEntry;

namespace {

// All 2500 level records, won and open ones among them.
std::string fullRecords() {
  // Each record is four fields, each closed by a comma, the last one included. Level 1 gives
  // "False,2,60001,2," and level 1400, the first of the second kind, gives "True,0,0,0,". The
  // second field stays between 1 and 3 for the first kind.
  std::string text;
  for (int level = 1; level <= 2500; ++level)
    text += level < 1400 ? "False," + std::to_string(level % 3 + 1) + "," + std::to_string(60000 + level) + ",2,"
                         : "True,0,0," + std::to_string(level % 4) + ",";
  return text;
}

// The game's keys as a long-played store holds them, and values that test the file's limits.
std::vector<PrefsEntry> aFullStore() {
  // The values sit where a text format tends to lose something: both ends of int, the smallest
  // float, infinities that JSON numbers cannot express, and bytes that are not UTF-8, which JSON
  // strings cannot carry as they are. Lengths are passed for the byte strings because the zero
  // byte would otherwise end the first one early: 9 keeps " bytes" after it.
  const float inf = std::numeric_limits<float>::infinity();
  return {
      {"DATA", fullRecords()},
      {"DATA_DAMAGED", std::string("False,3,8x000,0,")},
      {"one", 1},
      {"classichightscore", 2147483647},
      {"LASTLEVEL", 1399},
      {"LASTPOS", 12.3456789f},
      {"LASTPOSX", -0.1f},
      {"CUR_MAP_SCENE", std::string("MapScene_World3")},
      {"FIRST_TIME_OPEN_GAME", std::string("NO")},
      {"SetNerverRate", 0},
      {"Version", 2.9f},
      {"DataListApp", std::string(R"({"data":[{"name":"Étoile ☆","package":"com.example.star"}]})")},
      {"WINDOW_FULLSCREEN", -2147483647 - 1},
      {"empty text", std::string()},
      {"not UTF-8", std::string("\xff\xfe\x00 bytes", 9)},
      {std::string("key \xc3\x28", 6), std::string("a key that is not UTF-8")},
      {"far", inf},
      {"near", -inf},
      {"tiny", std::numeric_limits<float>::denorm_min()},
  };
}

// A failed read is recorded as a test failure, yet the function still returns what it has, so the
// caller's comparison runs as well.
std::vector<PrefsEntry> entriesOf(eng::Prefs& store) {
  std::vector<PrefsEntry> out;
  std::string why;
  EXPECT_TRUE(store.entries(out, why)) << why;
  return out;
}

// Puts a hand-written list in the order entriesOf and readProgressDocument give, by the bytes of
// the key: capitals come before small letters, so "Version" precedes "one".
std::vector<PrefsEntry> sorted(std::vector<PrefsEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const PrefsEntry& a, const PrefsEntry& b) { return a.key < b.key; });
  return entries;
}

// Two stores in separate folders: `from` holds the full set and is exported, `to` holds a few old
// values and is the target whose survival or replacement the tests check.
class ProgressTransfer : public ::testing::Test {
 protected:
  // Done here and not in a constructor because the ASSERT macros return from the function, which a
  // constructor does not allow.
  void SetUp() override {
    ASSERT_TRUE(from.open(dir.file("from/prefs.db"))) << from.problem();
    ASSERT_TRUE(to.open(dir.file("to/prefs.db"))) << to.problem();
    std::string why;
    ASSERT_TRUE(from.replaceAll(aFullStore(), why)) << why;
    // "one" is equal in both stores, "DATA" differs, and the last key exists only here, so an
    // import that merged instead of replacing would leave it behind and fail the round trip.
    to.setInt("one", 1);
    to.setString("DATA", "False,1,100,0,");
    to.setFloat("only here before", 1);
  }
  std::vector<std::string> backupsOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.file(folder)))
      if (e.path().filename().string().starts_with("prefs.db.backup-")) names.push_back(e.path().string());
    // Folder iteration has no fixed order. Sorting by name also has to give oldest first, as the
    // last test compares this list with the order in which the copies were made.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared first so that it is destroyed last, after both stores inside it are closed.
  TempDir dir;
  eng::Prefs from, to;
  eng::LogCapture log;
};

TEST_F(ProgressTransfer, ARoundTripKeepsEveryKeyExactly) {
  const std::string file = dir.file("progress.json");
  ASSERT_EQ(app::exportProgress(from, file).status, 0) << log.lines().back();
  ASSERT_EQ(app::importProgress(to, file).status, 0) << log.lines().back();
  // Compares the whole list, so a lost key, a changed type and a leftover key all show.
  EXPECT_EQ(entriesOf(to), sorted(aFullStore()));
  EXPECT_EQ(to.getString("DATA"), fullRecords());
  EXPECT_FLOAT_EQ(to.getFloat("LASTPOS"), 12.3456789f);
  // The store as it was before is kept beside it.
  ASSERT_EQ(backupsOf("to").size(), 1u);
  eng::Prefs before;
  // The copy opens as an ordinary store. Its old DATA and missing LASTPOS show it was taken before
  // the replacement.
  ASSERT_TRUE(before.open(backupsOf("to")[0]));
  EXPECT_EQ(before.getString("DATA"), "False,1,100,0,");
  EXPECT_FALSE(before.has("LASTPOS"));
}

TEST_F(ProgressTransfer, AFileThatDoesNotCheckOutWholeChangesNothing) {
  const std::string header = R"({"format": "brightmoor-progress", "version": 1, "keys": )";
  // Closes the object that header leaves open, so a row gives only the list and everything around
  // it is valid.
  auto keys = [&](const std::string& list) { return header + list + "}"; };
  struct Case {
    std::string document;
    std::string problem;  // part of the reason given
  };
  // The rows go from the document as a whole, through single entries, to the records in DATA and
  // the size limits. 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; 1e300 fits
  // a double but not a float. "False,3,85000,0,True,0" stops two fields into its second record,
  // while the row with "x" has three full records and one bad field.
  const Case cases[] = {
      {"{\"format\": \"brightmoor-progress\", \"version\": 1, \"keys\": [", "not JSON"},
      {R"({"format": "something else", "version": 1, "keys": []})", "not a saved-progress file"},
      {R"({"format": "brightmoor-progress", "version": 2, "keys": []})", "from a newer game"},
      {R"({"format": "brightmoor-progress", "version": "1", "keys": []})", "no format version"},
      {R"({"format": "brightmoor-progress", "version": 1, "keys": {}})", "no list of keys"},
      {keys(R"([{"key": "one", "value": 1}])"), "keys[0] (\"one\"): no type"},
      {keys(R"([{"key": "one", "type": "int", "value": 1.5}])"), "not a whole number"},
      {keys(R"([{"key": "one", "type": "int", "value": 4294967296}])"), "not a whole number"},
      {keys(R"([{"key": "LASTPOS", "type": "float", "value": 1e300}])"), "not a number a float holds"},
      {keys(R"([{"key": "LASTPOS", "type": "float", "value": "fast"}])"), "not a number a float holds"},
      {keys(R"([{"key": "CUR_MAP_SCENE", "type": "text", "value": 3}])"), "value is not a string"},
      {keys(R"([{"key": "one", "type": "bool", "value": true}])"), "none of int, float and text"},
      {keys(R"([{"key": "", "type": "int", "value": 1}])"), "an empty key"},
      {keys(R"([{"type": "int", "value": 1}])"), "keys[0]: no key"},
      {keys(R"([{"key_base64": "%%%%", "type": "int", "value": 1}])"), "not base64"},
      {keys(R"([{"key": "one", "type": "int", "value": 1}, {"key": "one", "type": "int", "value": 2}])"),
       "keys[1] (\"one\"): the key a second time"},
      {keys(R"([{"key": "DATA", "type": "int", "value": 1}])"), "not a text"},
      {keys(R"([{"key": "DATA", "type": "text", "value": ""}])"), "are empty"},
      {keys(R"([{"key": "DATA", "type": "text", "value": "False,3,85000,0,True,0"}])"), "halfway through a record"},
      {keys(R"([{"key": "DATA", "type": "text", "value": "False,3,85000,0,True,x,0,0,False,0,0,0,"}])"),
       "damaged in 1 place"},
      {keys(R"([{"key": "DATA", "type": "text", "value": ")" + fullRecords() + R"(False,0,0,0,"}])"),
       "2501 records, more than the 2500 levels"},
      {keys(R"([{"key": ")" + std::string(1025, 'k') + R"(", "type": "int", "value": 1}])"), "a key of 1025 bytes"},
      {keys(R"([{"key": "big", "type": "text", "value": ")" + std::string(app::kProgressMaxTextBytes + 1, 'a') +
            "\"}]"),
       "more than"},
  };
  const std::vector<PrefsEntry> before = entriesOf(to);
  for (const Case& c : cases) {
    const std::string file = dir.write("bad.json", c.document);
    // Cleared for each row so that the count below proves one line per refused file.
    log.clear();
    EXPECT_EQ(app::importProgress(to, file).status, 1) << c.problem;
    ASSERT_EQ(log.lines().size(), 1u) << c.problem;
    EXPECT_NE(log.lines()[0].find(c.problem), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("nothing was changed"), std::string::npos) << log.lines()[0];
  }
  // Compared once after all rows, so a change made by any of them would show here.
  EXPECT_EQ(entriesOf(to), before);
  EXPECT_TRUE(backupsOf("to").empty());  // nothing to keep: nothing was about to change

  // From the command line, into a store that is not there yet: it is not made either.
  app::Options o;
  o.prefsPath = dir.file("new/prefs.db");
  o.importProgressPath = dir.write("bad.json", cases[0].document);
  EXPECT_EQ(app::runProgressTransfer(o), 1);
  // Looks for the folder and not just the store: opening a store makes its missing folders, as
  // SetUp relies on, so opening it before the file was checked would leave this one behind.
  EXPECT_FALSE(fs::exists(dir.file("new")));
}

TEST_F(ProgressTransfer, OnlyARegularFileOfABoundedSizeIsRead) {
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);  // would hang a reader waiting for a writer
  fs::create_directories(dir.file("folder"));
  { std::ofstream(dir.file("huge.json")); }
  // Sets the length to one byte over the limit without writing the contents out.
  fs::resize_file(dir.file("huge.json"), app::kProgressMaxFileBytes + 1);
  for (const char* name : {"pipe", "folder", "huge.json", "missing.json"}) {
    log.clear();
    EXPECT_EQ(app::importProgress(to, dir.file(name)).status, 1) << name;
    // A single line for each name, so a refusal is reported once whatever the reason.
    ASSERT_EQ(log.lines().size(), 1u) << name;
  }
  EXPECT_EQ(to.getString("DATA"), "False,1,100,0,");
}

TEST_F(ProgressTransfer, AStoreThatCannotTakeTheChangeKeepsAllItHad) {
  // Another process holding the write lock past the wait: the whole replacement is refused.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file("to/prefs.db").c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
  // Others can still read, so the backup can be made and the refusal comes from the replacement
  // itself.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string file = dir.file("progress.json");
  ASSERT_EQ(app::exportProgress(from, file).status, 0);
  EXPECT_EQ(app::importProgress(to, file).status, 1);
  // The lock is let go before the checks, which then see what the store really holds.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(log.contains("the store refused the change")) << log.lines().back();
  EXPECT_EQ(to.getString("DATA"), "False,1,100,0,");
  EXPECT_FALSE(to.has("LASTPOS"));
}

TEST_F(ProgressTransfer, AnExportThatCannotBeWrittenLeavesWhatWasThere) {
  const std::string file = dir.write("progress.json", "an earlier export");
  // Exports that fail, first for a missing folder and then for a folder in the file's place, come
  // before the good one, so the earlier export can be seen to outlast them.
  EXPECT_EQ(app::exportProgress(from, dir.file("no/such/folder/progress.json")).status, 1);
  fs::create_directories(dir.file("folder"));
  EXPECT_EQ(app::exportProgress(from, dir.file("folder")).status, 1);  // never replaced by a file
  EXPECT_EQ(readFile(file), "an earlier export");
  ASSERT_EQ(app::exportProgress(from, file).status, 0);
  // Reads the file back without a store, which shows the overwritten export is complete by itself.
  EXPECT_EQ(app::readProgressDocument(readFile(file)).entries, sorted(aFullStore()));
  EXPECT_TRUE(fs::is_directory(dir.file("folder")));
  // Neither the failed exports nor the good one may leave a temporary file behind.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".partial-"), std::string::npos) << e.path();
}

// Where no copy can be made, nothing is replaced. A store in memory keeps its copies in the data folder, which
// here is a file in the way.
TEST_F(ProgressTransfer, NoBackupNoImport) {
  const std::string file = dir.file("progress.json");
  ASSERT_EQ(app::exportProgress(from, file).status, 0);
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied because a later setenv can invalidate the text getenv pointed to; afterwards `saved` is
  // only tested for null.
  const std::string savedValue = saved ? saved : "";
  // A plain file where the data folder belongs, so no folder for copies can be made there.
  dir.write("data/brightmoor", "not a folder");
  setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
  // Never opened on a path, so it lives in memory only.
  eng::Prefs memory;
  memory.setString("DATA", "False,2,70000,0,");
  EXPECT_EQ(app::importProgress(memory, file).status, 1);
  // The environment belongs to the whole process, so it is put back before the remaining checks
  // and later tests.
  if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(log.contains("could not be backed up first")) << log.lines().back();
  EXPECT_EQ(memory.getString("DATA"), "False,2,70000,0,");
  EXPECT_FALSE(memory.has("LASTPOS"));
}

TEST_F(ProgressTransfer, BackupsKeepTheNewestThree) {
  std::vector<std::string> made;
  for (int i = 1; i <= 5; ++i) {
    // Gives each copy its own number, by which the survivors are recognised below.
    to.setInt("copy", i);
    eng::PrefsBackup backup = eng::backUpPrefs(to);
    ASSERT_TRUE(backup.ok) << backup.why;
    made.push_back(backup.path);
  }
  // The tail of the list in the order made; equality with the sorted folder listing proves both
  // which copies stay and that their names sort by age.
  const std::vector<std::string> kept(made.end() - eng::kPrefsBackupsKept, made.end());
  EXPECT_EQ(backupsOf("to"), kept);
  for (int i = 0; i < eng::kPrefsBackupsKept; ++i) {
    eng::Prefs copy;
    ASSERT_TRUE(copy.open(kept[size_t(i)]));
    // With three kept the first survivor holds 5 - 3 + 1 + 0 = 3, and the next two hold 4 and 5.
    EXPECT_EQ(copy.getInt("copy"), 5 - eng::kPrefsBackupsKept + 1 + i);
  }
}

}  // namespace
