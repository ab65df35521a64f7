/*
 * Reads lay the writes still kept in pending_ over what SQLite holds, so a caller sees its own
 * changes before they are committed. Opening a path ends in one of three ways: the file's store, a
 * fresh file after a damaged one is moved aside, or memory with a reason in problem_. Each goes
 * through adopt(), which changes connection, path and persistence together. One store serves the
 * whole process through prefs().
 */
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

Prefs::Prefs() { openInMemory(); }

Prefs::~Prefs() {
  if (hasPendingWrites()) finishWrites();
}

// pending_ is left alone, so writes still kept carry over to the new connection. The lock timeout
// belongs to a connection and has to be set on each one.
void Prefs::adopt(std::unique_ptr<PrefsConnection> c, const std::string& path, bool persistent) {
  conn_ = std::move(c);
  path_ = path;
  persistent_ = persistent;
  readFailureLogged_ = false;
  if (conn_) sqlite3_busy_timeout(conn_->db.get(), int(kFrameWait.count()));
}

// If even this connection fails, conn_ is null; readStored() then finds nothing and the getters
// fall back to kept writes or defaults.
void Prefs::openInMemory() {
  PrefsFailure failure;
  adopt(connectPrefs(":memory:", failure), ":memory:", false);
}

// Replaces whatever store was open, even one on a file, with an empty one. Returns false so that
// open() can pass the result straight on.
bool Prefs::stayInMemory(std::string why) {
  openInMemory();
  problem_ = std::move(why);
  return false;
}

bool Prefs::open(const std::string& path) {
  problem_.clear();
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  // create_directories also returns false when the folder already exists, so only ec tells a
  // failure. A bare file name has no parent to make.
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
  // The move must come before connecting, or the same path would open the damaged file again.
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

void Prefs::reportReadFailure() {
  if (readFailureLogged_ || !conn_) return;
  readFailureLogged_ = true;
  Log::error(fmt::format("Preference store {}: reading a key failed ({})", path_, sqlite3_errmsg(conn_->db.get())));
}

std::optional<PrefValue> Prefs::readStored(std::string_view key, bool* failed) {
  if (!conn_) return std::nullopt;
  sqlite3_stmt* s = conn_->select.get();
  StatementUse use{s};
  bindText(s, 1, key);
  int rc = sqlite3_step(s);
  // SQLITE_DONE means the key is missing; any other code is a failure. Both return nothing, so
  // only the flag tells them apart.
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE && failed) *failed = true;
    return std::nullopt;
  }
  switch (PrefValue::Kind(sqlite3_column_int(s, 0))) {
    case PrefValue::Kind::Int: return PrefValue::ofInt(sqlite3_column_int(s, 1));
    case PrefValue::Kind::Float: return PrefValue::ofFloat(sqlite3_column_double(s, 1));
    case PrefValue::Kind::Text: {
      auto* text = static_cast<const char*>(sqlite3_column_blob(s, 1));
      // SQLite gives a null pointer for a zero-length blob, which is read as empty text. Taking
      // the byte count keeps zeros inside the text.
      return PrefValue::ofText(text ? std::string(text, size_t(sqlite3_column_bytes(s, 1))) : std::string());
    }
  }
  // A row of unknown kind reads as missing, not as a failure.
  return std::nullopt;
}

// What the key holds for this process: the stored value with the writes still kept applied on top.
std::optional<PrefValue> Prefs::read(std::string_view key, bool* failed) {
  bool readFailed = false;
  // A kept clearing of the whole store makes the stored value irrelevant, so the database is not
  // asked.
  std::optional<PrefValue> stored = pending_.clearsAll() ? std::nullopt : readStored(key, &readFailed);
  if (readFailed) reportReadFailure();
  if (failed) *failed = readFailed;
  return pending_.resolve(key, std::move(stored));
}

int Prefs::getInt(std::string_view key, int def) {
  std::optional<PrefValue> v = read(key);
  return v && v->kind == PrefValue::Kind::Int ? v->integer : def;
}

float Prefs::getFloat(std::string_view key, float def) {
  std::optional<PrefValue> v = read(key);
  return v && v->kind == PrefValue::Kind::Float ? float(v->real) : def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) {
  std::optional<PrefValue> v = read(key);
  return v && v->kind == PrefValue::Kind::Text ? std::move(v->text) : std::string(def);
}

Prefs::Stored Prefs::storedType(std::string_view key) {
  bool failed = false;
  std::optional<PrefValue> v = read(key, &failed);
  // Checked before the value, so a failed read is reported even when a kept write supplies one.
  if (failed) return Stored::Unreadable;
  if (!v) return Stored::Nothing;
  switch (v->kind) {
    case PrefValue::Kind::Int: return Stored::Int;
    case PrefValue::Kind::Float: return Stored::Float;
    case PrefValue::Kind::Text: return Stored::Text;
  }
  return Stored::Unreadable;
}

// Cannot tell a failed read from a missing key; storedType() can.
bool Prefs::has(std::string_view key) { return read(key).has_value(); }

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

// The old store is destroyed here: it may wait up to kExitWait for its kept writes, and references
// taken from prefs() end with it. After a null store, the next prefs() makes one in memory.
void installPrefs(std::unique_ptr<Prefs> store) { installedPrefs() = std::move(store); }

std::string defaultDataDir() {
  // XDG says a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/brightmoor";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) home = env;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  // With neither HOME nor a password entry, the folder is relative to the working directory.
  if (home.empty()) return "brightmoor-data";
  return home + "/.local/share/brightmoor";
}

}  // namespace eng
