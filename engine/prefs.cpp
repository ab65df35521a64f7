#include "engine/prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

#include "engine/log.h"
#include "engine/prefs_connection.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// string_view may hold a null pointer, which SQLite would bind as NULL.
const char* textOf(std::string_view s) { return s.data() ? s.data() : ""; }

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
  PrefsFailure failure;
  adopt(connectPrefs(":memory:", failure), ":memory:", false);
}

bool Prefs::stayInMemory(std::string why) {
  openInMemory();
  problem_ = std::move(why);
  return false;
}

bool Prefs::open(const std::string& path) {
  problem_.clear();
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !fs::create_directories(folder, ec) && ec)
    return stayInMemory(fmt::format("the folder {} cannot be made ({})", folder.string(), ec.message()));
  if (std::string why = prefsPlaceProblem(path); !why.empty()) return stayInMemory(std::move(why));
  PrefsFailure failure;
  if (auto c = connectPrefs(path, failure)) {
    adopt(std::move(c), path, true);
    return true;
  }
  if (!failedIntegrity(failure)) return stayInMemory(fmt::format("{} cannot be opened ({})", path, failure.message));
  return startAfresh(path, failure.message);
}

bool Prefs::startAfresh(const std::string& path, const std::string& damage) {
  std::string why;
  std::string aside = setPrefsFileAside(path, why);
  if (aside.empty())
    return stayInMemory(fmt::format("{} is damaged ({}) and cannot be moved aside ({})", path, damage, why));
  PrefsFailure failure;
  auto fresh = connectPrefs(path, failure);
  if (!fresh) return stayInMemory(fmt::format("{} cannot be started afresh ({})", path, failure.message));
  Log::error(fmt::format("Preference store {} is damaged ({}); kept it as {} and started a fresh one", path, damage,
                         aside));
  adopt(std::move(fresh), path, true);
  return true;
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

Prefs::Stored Prefs::storedType(std::string_view key) {
  if (!conn_) return Stored::Unreadable;
  sqlite3_stmt* s = conn_->select.get();
  StatementUse use{s};
  sqlite3_bind_text(s, 1, textOf(key), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return Stored::Nothing;
  if (rc != SQLITE_ROW) {
    reportFailure("reading a key");
    return Stored::Unreadable;
  }
  switch (Kind(sqlite3_column_int(s, 0))) {
    case Kind::Int: return Stored::Int;
    case Kind::Float: return Stored::Float;
    case Kind::Text: return Stored::Text;
  }
  return Stored::Unreadable;
}

void Prefs::copyKey(std::string_view from, std::string_view to) {
  if (!conn_) return;
  sqlite3_stmt* s = conn_->copy.get();
  sqlite3_bind_text(s, 1, textOf(from), int(from.size()), SQLITE_STATIC);
  sqlite3_bind_text(s, 2, textOf(to), int(to.size()), SQLITE_STATIC);
  runWrite(s, "saving", to);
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
