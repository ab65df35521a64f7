/*
 * Runs the preference store against real files in temporary folders. Values written through one
 * Prefs are read through a second one on the same path, which stands for the next run or another
 * copy of the game and shows what reached the disk. Forked children share the store or are killed
 * in the middle of writing, and a lock held by another process keeps writes waiting in memory
 * until they can be written. Damaged files must be set aside for a fresh store, while places that
 * cannot hold one are left untouched and the store works from memory.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "tests/services_engine/file_modes.h"
#include "tests/services_engine/store_lock.h"
#include "tests/services_engine/temp_dir.h"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("nested/folder/prefs.db");  // open() must create the folders
};

// Runs body in a child process and returns its exit code (-1 when it died another way).
template <typename Body>
int inChild(Body body) {
  pid_t pid = fork();
  // _exit ends the child without running the test program's exit handlers or flushing output
  // buffers copied from the parent. What body itself made is already destroyed by then, since body
  // has returned.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bytes run from seed up to seed + 96 and repeat every 97, so a cut text, or one shifted by
// less than 97 bytes, compares unequal. From 'A', 65, they reach 161, so bytes beyond ASCII are
// covered too.
std::string bigText(size_t bytes, char seed) {
  std::string s(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) s[i] = char(seed + char(i % 97));
  return s;
}

TEST_F(PrefsTest, ValuesRoundTripWithTheirType) {
  Prefs store;
  ASSERT_TRUE(store.open(path));
  EXPECT_TRUE(store.persistent());
  // The length is given because the text holds a zero byte, at which the plain constructor would
  // stop after "a".
  const std::string binary("a\0b\xff\n", 5);
  const std::string big = bigText(25 * 1024, 'A');
  store.setInt("coins", -42);
  store.setFloat("volume", 0.35f);
  store.setString("binary", binary);
  store.setString("big", big);
  store.setString("empty", "");

  EXPECT_EQ(store.getInt("coins", 7), -42);
  EXPECT_EQ(store.getFloat("volume", 1.f), 0.35f);
  EXPECT_EQ(store.getString("binary", "def"), binary);
  EXPECT_EQ(store.getString("big"), big);
  // The store tells an empty text from a missing key, so the default must not appear.
  EXPECT_EQ(store.getString("empty", "def"), "");
  EXPECT_TRUE(store.has("empty"));

  store.setInt("coins", 9);  // overwrite
  EXPECT_EQ(store.getInt("coins"), 9);
}

TEST_F(PrefsTest, AnotherTypeOrMissingKeyReadsTheDefault) {
  Prefs store;
  ASSERT_TRUE(store.open(path));
  store.setInt("int", 5);
  store.setFloat("float", 2.5f);
  store.setString("text", "12");

  EXPECT_EQ(store.getFloat("int", -1.f), -1.f);
  EXPECT_EQ(store.getString("int", "def"), "def");
  EXPECT_EQ(store.getInt("float", -1), -1);
  EXPECT_EQ(store.getString("float", "def"), "def");
  EXPECT_EQ(store.getInt("text", -1), -1);  // digits in a text do not make an int
  EXPECT_EQ(store.getFloat("text", -1.f), -1.f);
  EXPECT_EQ(store.getInt("missing", 3), 3);
  EXPECT_EQ(store.getString("missing", "def"), "def");

  store.setString("int", "now text");  // a set replaces the type too
  EXPECT_EQ(store.getInt("int", -1), -1);
  EXPECT_EQ(store.getString("int"), "now text");
}

TEST_F(PrefsTest, DeleteOneKeyThenAll) {
  Prefs store;
  ASSERT_TRUE(store.open(path));
  store.setInt("a", 1);
  store.setInt("b", 2);
  store.setString("c", "3");

  store.deleteKey("a");
  store.deleteKey("never-set");
  EXPECT_FALSE(store.has("a"));
  EXPECT_EQ(store.getInt("a", -1), -1);
  EXPECT_TRUE(store.has("b"));

  store.deleteAll();
  EXPECT_FALSE(store.has("b"));
  EXPECT_FALSE(store.has("c"));
  store.setInt("a", 4);  // still usable afterwards
  EXPECT_EQ(store.getInt("a"), 4);
}

TEST_F(PrefsTest, ValuesAreSharedWithAndSurviveAnotherProcess) {
  Prefs parent;
  ASSERT_TRUE(parent.open(path));
  parent.setInt("from_parent", 11);

  int code = inChild([&] {
    Prefs child;
    if (!child.open(path) || child.getInt("from_parent") != 11) return 1;
    child.setString("from_child", "hello");
    child.setFloat("ratio", 0.125f);
    return 0;
  });
  ASSERT_EQ(code, 0);

  // parent was opened before the child wrote, so this read must look at the shared file rather
  // than at values loaded on opening.
  EXPECT_EQ(parent.getString("from_child"), "hello");
  Prefs reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getString("from_child"), "hello");
  EXPECT_EQ(reopened.getFloat("ratio"), 0.125f);
  EXPECT_EQ(reopened.getInt("from_parent"), 11);
}

TEST_F(PrefsTest, AGroupsWritesReachTheDiskTogetherWhenTheLastGroupEnds) {
  // other shows what is on disk: it sees the old state until the outer group ends, then all three
  // changes at once.
  Prefs store, other;
  ASSERT_TRUE(store.open(path));
  ASSERT_TRUE(other.open(path));
  store.setInt("before", 1);
  {
    Prefs::Group outer(store);
    store.setString("page", "a");
    store.deleteKey("before");
    {
      Prefs::Group inner(store);
      store.setInt("index", 2);
    }
    EXPECT_EQ(store.getString("page"), "a") << "read back at once";
    EXPECT_FALSE(store.has("before"));
    EXPECT_EQ(other.getString("page"), "") << "nothing on disk while a group lives";
    EXPECT_FALSE(other.has("index"));
    EXPECT_TRUE(other.has("before"));
  }
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(other.getString("page"), "a");
  EXPECT_EQ(other.getInt("index"), 2);
  EXPECT_FALSE(other.has("before"));
}

// Copies of the game started together all open the same new store on disk: none falls back to memory
// (which would lose that copy's progress), and each one's value is there afterwards.
TEST_F(PrefsTest, CopiesOpeningANewStoreTogetherAllKeepItOnDisk) {
  constexpr int kCopies = 8;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> copies;
  for (int i = 0; i < kCopies; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      // A child that kept its own copy of the write end open would wait for ever in the read
      // below, which returns 0 when the last write end is closed.
      close(start[1]);
      char go;
      if (read(start[0], &go, 1) != 0) _exit(2);  // all start when the pipe closes
      Prefs copy;
      if (!copy.open(path)) _exit(1);
      copy.setInt("copy" + std::to_string(i), i + 1);
      // _exit runs no destructors, so writes still kept in memory are finished here; code 3 says
      // that failed.
      _exit(copy.hasPendingWrites() && !copy.finishWrites() ? 3 : 0);
    }
    copies.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not keep its store on disk";
  }
  Prefs after;
  ASSERT_TRUE(after.open(path));
  for (int i = 0; i < kCopies; ++i) EXPECT_EQ(after.getInt("copy" + std::to_string(i)), i + 1) << i;
}

// Reads acknowledged counters from fd until EOF or the deadline; returns the last one.
std::optional<int> lastAcknowledged(int fd, std::chrono::steady_clock::time_point deadline, int stopAfter) {
  // Stays empty when no counter came at all, which the callers tell apart from a counter of 0.
  std::optional<int> last;
  while (std::chrono::steady_clock::now() < deadline && (!last || *last < stopAfter)) {
    pollfd p{fd, POLLIN, 0};
    // Waits at most 100 ms at a time so that the deadline is looked at even when the writer has
    // gone quiet.
    if (poll(&p, 1, 100) <= 0) continue;
    int value = 0;
    // Reading 0 bytes means that the writer's end is closed and the pipe is empty, so last is
    // final.
    if (read(fd, &value, sizeof value) != ssize_t(sizeof value)) break;
    last = value;
  }
  return last;
}

TEST_F(PrefsTest, WriterKilledMidWayLosesNoAcknowledgedValue) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Prefs writer;
    if (!writer.open(path)) _exit(1);
    // Counter i goes into the pipe after setInt and, at each tenth step, setString have returned.
    // Whatever the parent reads from the pipe must therefore be found in the store.
    for (int i = 0;; ++i) {
      writer.setInt("n" + std::to_string(i), i);
      if (i % 10 == 0) writer.setString("text" + std::to_string(i), bigText(25 * 1024, char('a' + i % 20)));
      if (write(fds[1], &i, sizeof i) != ssize_t(sizeof i)) _exit(2);
    }
  }
  // The parent's copy of the write end has to go, or the pipe would not reach its end after the
  // child's death.
  close(fds[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::optional<int> seen = lastAcknowledged(fds[0], deadline, 150);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  // Acknowledgements still in the pipe were written before the kill too.
  auto drainDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // With INT32_MAX as the count to stop at, this reads on to the end of the pipe. If nothing was
  // left there, the counter seen before the kill is the last.
  std::optional<int> rest = lastAcknowledged(fds[0], drainDeadline, INT32_MAX);
  close(fds[0]);
  ASSERT_TRUE(seen.has_value()) << "the writer never acknowledged a value";
  int last = rest.value_or(*seen);

  eng::LogCapture log;
  Prefs reader;
  ASSERT_TRUE(reader.open(path));
  EXPECT_TRUE(log.lines().empty());
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(reader.getInt("n" + std::to_string(i), -1), i) << "lost value " << i << " of " << last;
    if (i % 10 == 0) {
      ASSERT_EQ(reader.getString("text" + std::to_string(i)), bigText(25 * 1024, char('a' + i % 20))) << i;
    }
  }
}

// A first start killed at moments spread from before its store exists to its first values (the first
// records seeded together, as the game does): each time the next start keeps the store on disk with nothing
// set aside, finds every value that was acknowledged (the two first records both or neither) and keeps a new
// one.
TEST_F(PrefsTest, AFirstStartKilledAtAnyMomentLeavesAStoreTheNextStartKeeps) {
  const std::string records = bigText(22 * 1024, 'r');
  for (int micros = 0; micros <= 8000; micros += 400) {
    SCOPED_TRACE("killed " + std::to_string(micros) + " us into the opening");
    const std::string store = dir.file("kill-" + std::to_string(micros) + "/prefs.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const int opening = -1;
      // Sent before the store is opened, to give the parent the moment from which it counts the
      // delay.
      if (write(fds[1], &opening, sizeof opening) != ssize_t(sizeof opening)) _exit(2);
      Prefs writer;
      if (!writer.open(store)) _exit(1);
      {
        Prefs::Group first(writer);
        writer.setString("DATA", records);
        writer.setInt("one", 1);
      }
      // Counter 0 acknowledges the group above, and i from 1 on acknowledges its own value; this
      // is why the loop writes no n0.
      for (int i = 0;; ++i) {
        if (i > 0) writer.setInt("n" + std::to_string(i), i);
        if (write(fds[1], &i, sizeof i) != ssize_t(sizeof i)) _exit(2);
      }
    }
    close(fds[1]);
    int said = 0;
    EXPECT_EQ(read(fds[0], &said, sizeof said), ssize_t(sizeof said));  // the kill counts from the opening
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Empty when the kill came before the group was acknowledged; the first records may then be
    // there or not, but not just one of them.
    std::optional<int> last =
        lastAcknowledged(fds[0], std::chrono::steady_clock::now() + std::chrono::seconds(5), INT32_MAX);
    close(fds[0]);

    eng::LogCapture log;
    Prefs next;
    ASSERT_TRUE(next.open(store)) << next.problem();
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(next.has("one"), next.has("DATA")) << "the first records are written together";
    if (last) {
      EXPECT_EQ(next.getInt("one"), 1);
      EXPECT_EQ(next.getString("DATA"), records);
      for (int i = 1; i <= *last; ++i) ASSERT_EQ(next.getInt("n" + std::to_string(i), -1), i) << "lost value " << i;
    }
    next.setInt("after", 7);
    Prefs again;
    ASSERT_TRUE(again.open(store));
    EXPECT_EQ(again.getInt("after"), 7);
  }
}

// What writes add to the store's log stays there until the game, standing still, folds it into the file;
// after the fold the log starts again from its beginning, and the values are in the file for the next run.
TEST_F(PrefsTest, TheLogIsFoldedIntoTheFileWhenTheGameAsks) {
  Prefs store;
  ASSERT_TRUE(store.open(path));
  const std::string log = path + "-wal";
  auto text = [](int i) { return bigText(25 * 1024, char('a' + i % 20)); };
  int written = 0;
  // Writes 25 KiB at a time until the store asks; the limit of 400 writes, about 10 MB, ends the
  // loop if it does not.
  for (; !store.logWantsFolding(); ++written) {
    ASSERT_LT(written, 400) << "the log never asked to be folded";
    store.setString("text" + std::to_string(written), text(written));
  }
  const uintmax_t stored = 25u * 1024 * uintmax_t(written);
  // A file smaller than the values written cannot hold them all, so some are still in the log.
  EXPECT_LT(fs::file_size(path), stored) << "before the fold the values are only in the log";
  EXPECT_EQ(store.logFoldsInWrites(), 0) << "no write folded it by itself";
  const uintmax_t logBytes = fs::file_size(log);

  store.foldLog();
  EXPECT_FALSE(store.logWantsFolding());
  EXPECT_GE(fs::file_size(path), stored) << "folded into the file";
  // Twenty small writes would lengthen the log if they were added at its end; an unchanged size
  // shows that they reuse its space from the beginning.
  for (int i = 0; i < 20; ++i) store.setInt("after" + std::to_string(i), i);
  EXPECT_EQ(fs::file_size(log), logBytes) << "the log started again from its beginning instead of growing";
  EXPECT_FALSE(store.logWantsFolding());

  Prefs next;
  ASSERT_TRUE(next.open(path));
  for (int i = 0; i < written; ++i) ASSERT_EQ(next.getString("text" + std::to_string(i)), text(i)) << i;
  EXPECT_EQ(next.getInt("after19"), 19);
}

struct Corruption {
  const char* name;
  bool keepValidHeader;  // damage only the pages behind the first one
};

void PrintTo(const Corruption& c, std::ostream* out) { *out << c.name; }

class CorruptPrefsTest : public PrefsTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(CorruptPrefsTest, IsSetAsideWithOneLineAndPlayGoesOnFresh) {
  {
    Prefs original;
    ASSERT_TRUE(original.open(path));
    for (int i = 0; i < 200; ++i) original.setString("key" + std::to_string(i), bigText(600, 'k'));
  }  // closing the last connection folds the log into the file
  std::string bytes = readFile(path);
  ASSERT_GT(bytes.size(), 8192u);
  // With the header kept the file still looks like a store at its start, so the damage has to be
  // found in the pages behind it.
  size_t from = GetParam().keepValidHeader ? 4096 : 0;
  for (size_t i = from; i < bytes.size(); ++i) bytes[i] = char((i * 131) ^ 0x5a);
  dir.write("nested/folder/prefs.db", bytes);

  eng::LogCapture log;
  Prefs store;
  EXPECT_TRUE(store.open(path));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];

  std::optional<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) aside = entry.path();
  ASSERT_TRUE(aside.has_value());
  EXPECT_EQ(readFile(aside->string()), bytes);
  EXPECT_NE(log.lines()[0].find(aside->string()), std::string::npos);

  EXPECT_FALSE(store.has("key0"));
  store.setInt("fresh", 1);
  Prefs reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getInt("fresh"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, CorruptPrefsTest,
                         ::testing::Values(Corruption{"Garbage", false}, Corruption{"DamagedPages", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, UnopenablePathFallsBackToMemoryAndSaysWhy) {
  std::string blocker = dir.write("plain-file", "x");
  eng::LogCapture log;
  Prefs store;
  EXPECT_FALSE(store.open(blocker + "/prefs.db"));  // a folder cannot be made inside a file
  EXPECT_FALSE(store.persistent());
  // open reports the failure by its result and problem() and logs nothing, which leaves the
  // wording to the caller.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_NE(store.problem().find(blocker), std::string::npos) << store.problem();
  store.setInt("still", 3);
  EXPECT_EQ(store.getInt("still"), 3);
  EXPECT_EQ(readFile(blocker), "x");
}

// A store written through while another process holds its write lock.
class LockedPrefsTest : public PrefsTest {
 protected:
  LockedPrefsTest() {
    store.open(path);
    store.setInt("before", 1);  // the store file and its table exist before the lock
  }
  // What a fresh connection (the next run of the game) finds in the file.
  std::optional<int> storedInt(const std::string& key) {
    // Nothing comes back both when the file cannot be opened and when the key is not there, so a
    // stored value is not confused with a default.
    Prefs other;
    if (!other.open(path) || !other.has(key)) return std::nullopt;
    return other.getInt(key);
  }
  Prefs store;
};

TEST_F(LockedPrefsTest, WritesAreKeptReadBackAndWrittenOnceTheLockGoes) {
  eng::LogCapture log;
  // The lock is taken with a write of its own, theirs = 7, which must be in the file beside the
  // kept ones after the release.
  StoreLock lock(path, "theirs", 7);
  ASSERT_TRUE(lock.held());
  store.setInt("coins", 40);
  store.setString("DATA", "won");
  store.setInt("coins", 41);
  store.raiseInt("best", 900);
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_EQ(store.getInt("coins"), 41) << "a kept write reads back as written";
  EXPECT_EQ(store.getString("DATA"), "won");
  EXPECT_EQ(store.getInt("best"), 900);
  EXPECT_EQ(log.count("kept to try again"), 1) << "one line for the whole busy spell";
  EXPECT_FALSE(store.writePending()) << "still locked";
  EXPECT_FALSE(storedInt("coins").has_value());

  ASSERT_TRUE(lock.release());
  EXPECT_TRUE(store.writePending());
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(storedInt("coins"), 41);
  EXPECT_EQ(storedInt("best"), 900);
  EXPECT_EQ(storedInt("theirs"), 7) << "the other process's write is not lost either";
  EXPECT_EQ(storedInt("before"), 1);
  EXPECT_EQ(log.count("could not be written"), 1);
}

TEST_F(LockedPrefsTest, KeptDeletesAndUpdatesApplyToWhatIsStoredWhenWritten) {
  store.setInt("gone", 5);
  store.setInt("best", 300);
  store.setString("DATA", "mine");
  StoreLock lock(path, "best", 800);  // the other process raises the best while holding the lock
  ASSERT_TRUE(lock.held());
  store.deleteKey("gone");
  // 300 is stored when this raise is kept, but 800 is stored by the time it is written. The raise
  // is worked out again on the value found then, and 500 leaves 800 alone.
  store.raiseInt("best", 500);
  // The function must work from the text it is given, since it may be applied to read the value
  // back and again when it is written. The result still has one "+more", because each time it
  // starts from the stored "mine".
  store.updateString("DATA", [](std::optional<std::string_view> stored) {
    return std::string(stored.value_or("(none)")) + "+more";
  });
  EXPECT_FALSE(store.has("gone"));
  EXPECT_EQ(store.getString("DATA"), "mine+more");
  ASSERT_TRUE(lock.release());
  ASSERT_TRUE(store.writePending());
  EXPECT_FALSE(storedInt("gone").has_value());
  EXPECT_EQ(storedInt("best"), 800) << "a lower best never replaces a higher one";
  EXPECT_EQ(store.getString("DATA"), "mine+more");

  StoreLock again(path);
  ASSERT_TRUE(again.held());
  // Both are kept in order: the delete hides what was stored, and the set after it survives.
  store.deleteAll();
  store.setInt("after", 2);
  EXPECT_FALSE(store.has("best"));
  EXPECT_FALSE(store.has("DATA"));
  EXPECT_TRUE(store.has("after"));
  ASSERT_TRUE(again.release());
  ASSERT_TRUE(store.writePending());
  EXPECT_FALSE(storedInt("best").has_value());
  EXPECT_EQ(storedInt("after"), 2);
}

TEST_F(LockedPrefsTest, TheLastTryWaitsForTheLock) {
  StoreLock lock(path);
  ASSERT_TRUE(lock.held());
  store.setInt("coins", 12);
  // The lock goes while the last try is waiting, so the 30 seconds are a limit rather than a
  // delay.
  ASSERT_TRUE(lock.releaseSoon());
  EXPECT_TRUE(store.finishWrites(std::chrono::seconds(30)));
  EXPECT_EQ(storedInt("coins"), 12);
}

TEST_F(LockedPrefsTest, TheLastTryNamesTheKeysItCouldNotWrite) {
  StoreLock lock(path);
  ASSERT_TRUE(lock.held());
  store.setInt("coins", 12);
  store.setString("DATA", "won");
  // Begun after the writes were kept, so the line about keeping them is not counted and the one
  // left is finishWrites' own.
  eng::LogCapture log;
  EXPECT_FALSE(store.finishWrites(std::chrono::milliseconds(20)));
  ASSERT_EQ(log.lines().size(), 1u);
  // The keys come in byte order, capitals before small letters, not in the order they were set.
  EXPECT_NE(log.lines()[0].find("\"DATA\", \"coins\""), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(path), std::string::npos);
  ASSERT_TRUE(lock.release());
  EXPECT_TRUE(store.finishWrites());
}

TEST_F(LockedPrefsTest, TheWholeStoreReadsWithTheKeptWrites) {
  store.setString("name", "old");
  StoreLock lock(path);
  ASSERT_TRUE(lock.held());
  store.setInt("coins", 3);
  store.deleteKey("before");
  store.setString("name", "new");
  std::vector<eng::PrefsEntry> entries;
  std::string why;
  ASSERT_TRUE(store.entries(entries, why)) << why;
  // before, from the fixture, is deleted, name has its new value and coins is added; the list is
  // in key order.
  const std::vector<eng::PrefsEntry> expected = {{"coins", 3}, {"name", std::string("new")}};
  EXPECT_EQ(entries, expected);

  ASSERT_TRUE(lock.release());
  ASSERT_TRUE(store.replaceAll({{"only", 1}}, why)) << why;
  EXPECT_FALSE(store.hasPendingWrites()) << "the replacement supersedes what was kept";
  EXPECT_EQ(storedInt("only"), 1);
  EXPECT_FALSE(storedInt("coins").has_value());
}

// What lies at a store's path that no store can be kept in: it is refused as it stands, nothing moved, renamed
// or created beside it.
struct UnusablePlace {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; the paths come
  // in as arguments.
  void (*make)(const std::string& folder, const std::string& path);
  bool needsModes;      // root reads and writes it anyway unless modes apply
  const char* problem;  // what the store says about it
};

void PrintTo(const UnusablePlace& c, std::ostream* out) { *out << c.name; }

// The store is closed when this returns, so the mode changes that follow meet a file that this
// connection no longer holds open.
void storeWithProgress(const std::string& path) {
  Prefs store;
  store.open(path);
  store.setInt("level", 12);
}

const UnusablePlace kUnusablePlaces[] = {
    {"Directory", [](const std::string&, const std::string& path) {
       fs::create_directories(path);
       std::ofstream(path + "/keep.txt") << "mine";
     }, false, "is a directory"},
    {"Fifo", [](const std::string&, const std::string& path) { mkfifo(path.c_str(), 0600); }, false,
     "not a regular file"},
    {"Unreadable", [](const std::string&, const std::string& path) {
       storeWithProgress(path);
       chmod(path.c_str(), 0);
     }, true, "cannot be read and written"},
    {"ReadOnlyFile", [](const std::string&, const std::string& path) {
       storeWithProgress(path);
       chmod(path.c_str(), 0444);
     }, true, "cannot be read and written"},
    {"ReadOnlyFolder", [](const std::string& folder, const std::string& path) {
       storeWithProgress(path);
       chmod(folder.c_str(), 0555);
     }, true, "folder"},
    {"NewStoreInReadOnlyFolder", [](const std::string& folder, const std::string&) {
       chmod(folder.c_str(), 0555);
     }, true, "folder"},
    {"CorruptFileInReadOnlyFolder", [](const std::string& folder, const std::string& path) {
       // A damaged file is otherwise set aside and replaced, and both need a writable folder. Here
       // it must stay where it is.
       std::ofstream(path, std::ios::binary) << std::string(8192, '\x5a');
       chmod(folder.c_str(), 0555);
     }, true, "folder"},
};

// Every name under folder with its type, mode and what it holds.
std::string snapshot(const std::string& folder) {
  std::string out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    fs::file_status st = e.symlink_status();
    out += e.path().string() + " " + std::to_string(int(st.type())) + " " + std::to_string(int(st.permissions()));
    // Reading a FIFO would wait for a writer, and a file without the owner's read bit cannot be
    // read by its owner, so those are compared by name, type and mode alone.
    if (st.type() == fs::file_type::regular && (int(st.permissions()) & 0400))
      out += " " + std::to_string(std::hash<std::string>{}(readFile(e.path())));
    out += "\n";
  }
  return out;
}

class UnusablePrefsTest : public PrefsTest, public ::testing::WithParamInterface<UnusablePlace> {
 protected:
  std::string folder = dir.file("store");
  std::string storePath = folder + "/prefs.db";
  // Runs before the base class removes dir, when the folder has to be writable again for its
  // entries to be deleted.
  ~UnusablePrefsTest() override {
    chmod(folder.c_str(), 0755);
    chmod(storePath.c_str(), 0644);
  }
};

TEST_P(UnusablePrefsTest, IsLeftAsItIsAndTheStoreStaysInMemory) {
  fs::create_directories(folder);
  GetParam().make(folder, storePath);
  // Comes after make, which sets up the place, and before the first snapshot, so that both
  // snapshots are taken with the same rights.
  FileModesApply modes;
  if (GetParam().needsModes && !modes.applies())
    GTEST_SKIP() << "running as root, and the capabilities that override file modes cannot be set aside";
  std::string before = snapshot(folder);

  eng::LogCapture log;
  Prefs store;
  EXPECT_FALSE(store.open(storePath));
  EXPECT_FALSE(store.persistent());
  EXPECT_NE(store.problem().find(GetParam().problem), std::string::npos) << store.problem();
  EXPECT_TRUE(log.lines().empty()) << "the caller says what it does about it: " << log.lines()[0];
  EXPECT_EQ(snapshot(folder), before);
  store.setInt("still", 3);
  EXPECT_EQ(store.getInt("still"), 3);
}

INSTANTIATE_TEST_SUITE_P(Places, UnusablePrefsTest, ::testing::ValuesIn(kUnusablePlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsAccess, InstalledStoreIsTheProcessStore) {
  // With nothing installed, prefs() gives a store in memory, and what was set there is not carried
  // over into the store installed next.
  eng::installPrefs(nullptr);
  eng::prefs().setInt("memory", 1);  // usable before anything is installed
  EXPECT_EQ(eng::prefs().getInt("memory"), 1);

  auto store = std::make_unique<Prefs>();
  Prefs* raw = store.get();
  eng::installPrefs(std::move(store));
  EXPECT_EQ(&eng::prefs(), raw);
  EXPECT_FALSE(eng::prefs().has("memory"));
  eng::installPrefs(nullptr);
}

struct DataDirCase {
  const char* xdg;   // nullptr: unset
  const char* home;
  const char* expected;
};

TEST(DefaultDataDir, FollowsXdgThenHome) {
  // The second case has a relative XDG path and the last an empty one; both must give the same
  // kind of result as an unset variable, a folder under HOME.
  const DataDirCase cases[] = {
      {"/data/xdg", "/home/u", "/data/xdg/brightmoor"},
      {"relative/xdg", "/home/u", "/home/u/.local/share/brightmoor"},  // XDG ignores relative paths
      {nullptr, "/home/v", "/home/v/.local/share/brightmoor"},
      {"", "/home/w", "/home/w/.local/share/brightmoor"},
  };
  // Kept as strings, since the text getenv points to may change with the next setenv. An empty
  // optional records that the variable was not set, so it is unset again rather than set to
  // nothing.
  std::optional<std::string> savedXdg, savedHome;
  if (const char* v = std::getenv("XDG_DATA_HOME")) savedXdg = v;
  if (const char* v = std::getenv("HOME")) savedHome = v;
  for (const auto& c : cases) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(eng::defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  if (savedXdg) setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (savedHome) setenv("HOME", savedHome->c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
