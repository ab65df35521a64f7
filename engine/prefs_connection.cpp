#include "engine/prefs_connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <fmt/format.h>

#include "engine/prefs.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// WAL with synchronous=FULL: every commit is appended to the log and fsynced before the set returns, so an
// acknowledged value survives kill -9 and power loss, at one fsync per set (the rollback journal needs more).
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA journal_size_limit=4194304;"  // a log file grown long (a whole store replaced) is cut back
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// A new store is made with SQLite's syncs off (turning an empty file into a log store alone costs four) and
// synced once at the end, before any value is stored: made halfway, by a killed or powered-off first start,
// it holds nothing to lose, and the next start finishes it (or sets a damaged one aside).
constexpr const char* kFreshSetup =
    "PRAGMA synchronous=OFF;"
    "PRAGMA journal_mode=WAL;"
    "PRAGMA journal_size_limit=4194304;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
constexpr const char* kFreshDone = "PRAGMA synchronous=FULL;";

bool prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  out.reset(s);
  return rc == SQLITE_OK;
}

bool fail(sqlite3* db, int code, PrefsFailure& failure) {
  failure.code = code;
  failure.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return false;
}

// Garbage in the pages behind a sound header only shows when they are read: look at every page once.
bool passesQuickCheck(sqlite3* db, PrefsFailure& failure) {
  Statement check;
  if (!prepare(db, "PRAGMA quick_check", check)) return fail(db, sqlite3_errcode(db), failure);
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return fail(db, rc, failure);
  auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict && std::string_view(verdict) == "ok") return true;
  failure = {SQLITE_CORRUPT, verdict ? verdict : "integrity check failed"};
  return false;
}

bool prepareAll(PrefsConnection& c, PrefsFailure& failure) {
  sqlite3* db = c.db.get();
  bool prepared = prepare(db, "SELECT type, value FROM prefs WHERE key = ?1", c.select) &&
                  prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", c.upsert) &&
                  prepare(db, "DELETE FROM prefs WHERE key = ?1", c.remove) &&
                  prepare(db, "DELETE FROM prefs", c.removeAll);
  return prepared || fail(db, sqlite3_errcode(db), failure);
}

std::string asideName(const std::string& path) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  std::string base = fmt::format("{}.corrupt-{}", path, seconds);
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(name, ec); ++i) name = fmt::format("{}-{}", base, i);
  return name;
}

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Two copies of the game opening a new store at the same moment can each find the other half-way through
// turning it into a write-ahead-log store; SQLite then answers "busy" at once, without waiting. Opening
// happens once at start-up, so it tries again for a while rather than give up and keep progress in memory.
int setUp(sqlite3* db, const char* sql) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  while (isBusy(rc) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  }
  return rc;
}

// Nothing at path yet, or an empty file: the store is made now.
bool isNewStore(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  return !fs::exists(st) || (fs::is_regular_file(st) && fs::file_size(path, ec) == 0 && !ec);
}

// The new store's file and its name in the folder reach the disk before the first value is written to its
// log: a log beside a file that never got its first page would be thrown away at the next start.
bool syncNewStore(const std::string& path, PrefsFailure& failure) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  bool synced = fd >= 0 && ::fdatasync(fd) == 0;
  int error = errno;
  if (fd >= 0) ::close(fd);
  if (!synced) {
    failure = {SQLITE_IOERR_FSYNC, fmt::format("the new store could not be synced ({})", std::strerror(error))};
    return false;
  }
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // As SQLite does for its own new files, a folder that cannot be synced is left as it is.
  if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// In place of SQLite's own fold, which runs inside the commit that makes the log long: the game folds it
// when it stands still (Prefs::foldLog), and a write folds it only once it has grown to kMostLogPages.
int afterCommit(void* connection, sqlite3* db, const char* schema, int logPages) {
  auto* c = static_cast<PrefsConnection*>(connection);
  c->logPages = logPages;
  if (logPages >= Prefs::kMostLogPages) {
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    c->logPages = 0;
    ++c->foldsInWrites;
  }
  return SQLITE_OK;
}

int prepareStore(sqlite3* db, const std::string& path, bool isNew, PrefsFailure& failure) {
  if (!isNew) return setUp(db, kSetup);
  int rc = setUp(db, kFreshSetup);
  if (rc != SQLITE_OK) return rc;
  if (!syncNewStore(path, failure)) return failure.code;
  return sqlite3_exec(db, kFreshDone, nullptr, nullptr, nullptr);
}

}  // namespace

std::string prefsPlaceProblem(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (fs::exists(st)) {
    if (fs::is_directory(st)) return fmt::format("{} is a directory", path);
    if (!fs::is_regular_file(st)) return fmt::format("{} is not a regular file", path);
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return fmt::format("{} cannot be read and written ({})", path, std::strerror(errno));
    ::close(fd);
  }
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // The effective ids, as the kernel checks them when the log is created.
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return fmt::format("the folder {} cannot be written ({})", folder.string(), std::strerror(errno));
  return {};
}

std::unique_ptr<PrefsConnection> connectPrefs(const std::string& path, PrefsFailure& failure) {
  auto c = std::make_unique<PrefsConnection>();
  const bool inMemory = path == ":memory:";
  const bool isNew = !inMemory && isNewStore(path);
  sqlite3* db = nullptr;
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db, kFlags, nullptr);
  c->db.reset(db);
  if (rc != SQLITE_OK) {
    fail(db, rc, failure);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 1000);
  rc = prepareStore(db, path, isNew, failure);
  if (rc != SQLITE_OK) {
    if (failure.message.empty()) fail(db, rc, failure);
    return nullptr;
  }
  if (!passesQuickCheck(db, failure) || !prepareAll(*c, failure)) return nullptr;
  if (!inMemory) sqlite3_wal_hook(db, afterCommit, c.get());
  return c;
}

bool failedIntegrity(const PrefsFailure& failure) {
  int primary = failure.code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string setPrefsFileAside(const std::string& path, std::string& why) {
  std::string aside = asideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  // The shared-memory index is rebuilt from the log, so it goes.
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return aside;
}

}  // namespace eng
