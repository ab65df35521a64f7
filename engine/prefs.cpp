#include "engine/prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

#include "engine/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// WAL with synchronous=FULL: every commit is appended to the log and fsynced before the set returns, so an
// acknowledged value survives kill -9 and power loss, at one fsync per set (the rollback journal needs more).
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

struct Failure {
  int code = SQLITE_OK;
  std::string message;
};

// Busy, full or read-only is the machine's state, not the file's: such a file is left where it is.
bool fileIsAtFault(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_NOMEM: case SQLITE_FULL:
    case SQLITE_READONLY: case SQLITE_IOERR: case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

// string_view may hold a null pointer, which SQLite would bind as NULL.
const char* textOf(std::string_view s) { return s.data() ? s.data() : ""; }

std::string asideName(const std::string& path) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  std::string base = fmt::format("{}.corrupt-{}", path, seconds);
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(name, ec); ++i) name = fmt::format("{}-{}", base, i);
  return name;
}

// Moves the file and its write-ahead log out of the way; the shared-memory index is rebuilt, so it goes.
bool setAside(const std::string& path, const std::string& aside, std::string& why) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return true;
}
}  // namespace

struct PrefsConnection {
  std::unique_ptr<sqlite3, DbCloser> db;  // declared first: the statements are finalized before it closes
  Statement select, upsert, exists, remove, removeAll;
};

namespace {
bool prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  out.reset(s);
  return rc == SQLITE_OK;
}

bool fail(sqlite3* db, int code, Failure& failure) {
  failure.code = code;
  failure.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return false;
}

// Garbage in the pages behind a sound header only shows when they are read: look at every page once.
bool passesQuickCheck(sqlite3* db, Failure& failure) {
  Statement check;
  if (!prepare(db, "PRAGMA quick_check", check)) return fail(db, sqlite3_errcode(db), failure);
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return fail(db, rc, failure);
  auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict && std::string_view(verdict) == "ok") return true;
  failure = {SQLITE_CORRUPT, verdict ? verdict : "integrity check failed"};
  return false;
}

bool prepareAll(PrefsConnection& c, Failure& failure) {
  sqlite3* db = c.db.get();
  bool prepared = prepare(db, "SELECT type, value FROM prefs WHERE key = ?1", c.select) &&
                  prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", c.upsert) &&
                  prepare(db, "SELECT 1 FROM prefs WHERE key = ?1", c.exists) &&
                  prepare(db, "DELETE FROM prefs WHERE key = ?1", c.remove) &&
                  prepare(db, "DELETE FROM prefs", c.removeAll);
  return prepared || fail(db, sqlite3_errcode(db), failure);
}

std::unique_ptr<PrefsConnection> connect(const std::string& path, Failure& failure) {
  auto c = std::make_unique<PrefsConnection>();
  sqlite3* db = nullptr;
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db, kFlags, nullptr);
  c->db.reset(db);
  if (rc != SQLITE_OK) {
    fail(db, rc, failure);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 1000);
  rc = sqlite3_exec(db, kSetup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    fail(db, rc, failure);
    return nullptr;
  }
  if (!passesQuickCheck(db, failure) || !prepareAll(*c, failure)) return nullptr;
  return c;
}

// Resets a statement when the call that used it returns, so no binding outlives its argument.
struct StatementUse {
  sqlite3_stmt* s;
  ~StatementUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};
}  // namespace

Prefs::Prefs() { openInMemory(); }
Prefs::~Prefs() = default;

void Prefs::adopt(std::unique_ptr<PrefsConnection> c, const std::string& path, bool persistent) {
  conn_ = std::move(c);
  path_ = path;
  persistent_ = persistent;
  failureLogged_ = false;
}

void Prefs::openInMemory() {
  Failure failure;
  adopt(connect(":memory:", failure), ":memory:", false);
}

bool Prefs::open(const std::string& path) {
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  bool existed = fs::exists(path, ec);
  Failure failure;
  if (auto c = connect(path, failure)) {
    adopt(std::move(c), path, true);
    return true;
  }
  if (existed && fileIsAtFault(failure.code)) {
    std::string aside = asideName(path), why;
    if (!setAside(path, aside, why)) {
      failure.message += "; could not move it aside: " + why;
    } else if (auto fresh = connect(path, failure)) {
      Log::error(fmt::format("Preference store {} is unreadable ({}); kept it as {} and started a fresh one", path,
                             failure.message, aside));
      adopt(std::move(fresh), path, true);
      return true;
    }
  }
  Log::error(fmt::format("Cannot open preference store {} ({}); preferences stay in memory this session", path,
                         failure.message));
  openInMemory();
  return false;
}

void Prefs::reportFailure(std::string_view what) {
  if (failureLogged_ || !conn_) return;
  failureLogged_ = true;
  Log::error(fmt::format("Preference store {}: {} failed ({})", path_, what, sqlite3_errmsg(conn_->db.get())));
}

sqlite3_stmt* Prefs::lookup(std::string_view key, Kind kind) {
  if (!conn_) return nullptr;
  sqlite3_stmt* s = conn_->select.get();
  sqlite3_bind_text(s, 1, textOf(key), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW && sqlite3_column_int(s, 0) == int(kind)) return s;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportFailure("reading a key");
  return nullptr;
}

int Prefs::getInt(std::string_view key, int def) {
  if (!conn_) return def;
  StatementUse use{conn_->select.get()};
  sqlite3_stmt* s = lookup(key, Kind::Int);
  return s ? sqlite3_column_int(s, 1) : def;
}

float Prefs::getFloat(std::string_view key, float def) {
  if (!conn_) return def;
  StatementUse use{conn_->select.get()};
  sqlite3_stmt* s = lookup(key, Kind::Float);
  return s ? float(sqlite3_column_double(s, 1)) : def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) {
  if (!conn_) return std::string(def);
  StatementUse use{conn_->select.get()};
  sqlite3_stmt* s = lookup(key, Kind::Text);
  if (!s) return std::string(def);
  auto* text = static_cast<const char*>(sqlite3_column_blob(s, 1));
  return text ? std::string(text, size_t(sqlite3_column_bytes(s, 1))) : std::string();
}

sqlite3_stmt* Prefs::bindForSet(std::string_view key, Kind kind) {
  if (!conn_) return nullptr;
  sqlite3_stmt* s = conn_->upsert.get();
  sqlite3_bind_text(s, 1, textOf(key), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s, 2, int(kind));
  return s;
}

void Prefs::runWrite(sqlite3_stmt* s, std::string_view action, std::string_view key) {
  StatementUse use{s};
  if (sqlite3_step(s) != SQLITE_DONE) reportFailure(fmt::format("{} \"{}\"", action, key));
}

void Prefs::setInt(std::string_view key, int value) {
  if (sqlite3_stmt* s = bindForSet(key, Kind::Int)) {
    sqlite3_bind_int(s, 3, value);
    runWrite(s, "saving", key);
  }
}

void Prefs::setFloat(std::string_view key, float value) {
  if (sqlite3_stmt* s = bindForSet(key, Kind::Float)) {
    sqlite3_bind_double(s, 3, double(value));
    runWrite(s, "saving", key);
  }
}

void Prefs::setString(std::string_view key, std::string_view value) {
  if (sqlite3_stmt* s = bindForSet(key, Kind::Text)) {
    sqlite3_bind_text(s, 3, textOf(value), int(value.size()), SQLITE_STATIC);
    runWrite(s, "saving", key);
  }
}

bool Prefs::has(std::string_view key) {
  if (!conn_) return false;
  sqlite3_stmt* s = conn_->exists.get();
  StatementUse use{s};
  sqlite3_bind_text(s, 1, textOf(key), int(key.size()), SQLITE_STATIC);
  return sqlite3_step(s) == SQLITE_ROW;
}

void Prefs::deleteKey(std::string_view key) {
  if (!conn_) return;
  sqlite3_stmt* s = conn_->remove.get();
  sqlite3_bind_text(s, 1, textOf(key), int(key.size()), SQLITE_STATIC);
  runWrite(s, "deleting", key);
}

void Prefs::deleteAll() {
  if (conn_) runWrite(conn_->removeAll.get(), "deleting", "all keys");
}

namespace {
std::unique_ptr<Prefs>& installedPrefs() {
  static std::unique_ptr<Prefs> store;
  return store;
}
}  // namespace

Prefs& prefs() {
  auto& store = installedPrefs();
  if (!store) store = std::make_unique<Prefs>();
  return *store;
}

void installPrefs(std::unique_ptr<Prefs> store) { installedPrefs() = std::move(store); }

std::string defaultDataDir() {
  // XDG says a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/brightmoor";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) home = env;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  if (home.empty()) return "brightmoor-data";
  return home + "/.local/share/brightmoor";
}

}  // namespace eng
