// The preference store as a whole: reading every key, replacing every key in one transaction, copying the file.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <fmt/format.h>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/prefs_connection.h"

namespace eng {
namespace {

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no store"; }

Statement prepared(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return Statement(s);
}

bool bindValue(sqlite3_stmt* s, const PrefsEntry& e) {
  sqlite3_bind_text(s, 1, e.key.data(), int(e.key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s, 2, int(e.value.index()));  // the variant's order is the stored type's number
  if (const int* i = std::get_if<int>(&e.value)) return sqlite3_bind_int(s, 3, *i) == SQLITE_OK;
  if (const float* f = std::get_if<float>(&e.value)) return sqlite3_bind_double(s, 3, double(*f)) == SQLITE_OK;
  const std::string& text = std::get<std::string>(e.value);
  return sqlite3_bind_text(s, 3, text.data(), int(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

PrefValue valueOf(const PrefsEntry& e) {
  if (const int* i = std::get_if<int>(&e.value)) return PrefValue::ofInt(*i);
  if (const float* f = std::get_if<float>(&e.value)) return PrefValue::ofFloat(double(*f));
  return PrefValue::ofText(std::get<std::string>(e.value));
}

PrefsEntry entryOf(const std::string& key, const PrefValue& v) {
  switch (v.kind) {
    case PrefValue::Kind::Int: return {key, v.integer};
    case PrefValue::Kind::Float: return {key, float(v.real)};
    case PrefValue::Kind::Text: break;
  }
  return {key, v.text};
}

}  // namespace

// The writes still kept apply on top of what is stored, as every read sees them.
void Prefs::overlayPending(std::vector<PrefsEntry>& out) const {
  if (pending_.empty()) return;
  std::map<std::string, PrefValue, std::less<>> view;
  if (!pending_.clearsAll())
    for (const PrefsEntry& e : out) view.emplace(e.key, valueOf(e));
  for (const auto& [key, update] : pending_.updates()) {
    auto it = view.find(key);
    std::optional<PrefValue> now = update(it == view.end() ? std::nullopt : std::optional<PrefValue>(it->second));
    if (now) view.insert_or_assign(key, std::move(*now));
    else if (it != view.end()) view.erase(it);
  }
  out.clear();
  for (const auto& [key, value] : view) out.push_back(entryOf(key, value));  // in key order, as stored rows
}

bool Prefs::entries(std::vector<PrefsEntry>& out, std::string& why) {
  out.clear();
  sqlite3* db = conn_ ? conn_->db.get() : nullptr;
  Statement all = db ? prepared(db, "SELECT key, type, value FROM prefs ORDER BY key") : nullptr;
  if (!all) {
    why = errorOf(db);
    return false;
  }
  int rc, odd = 0;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    auto* key = static_cast<const char*>(sqlite3_column_blob(all.get(), 0));
    PrefsEntry e{std::string(key ? key : "", size_t(sqlite3_column_bytes(all.get(), 0))), 0};
    switch (PrefValue::Kind(sqlite3_column_int(all.get(), 1))) {
      case PrefValue::Kind::Int: e.value = sqlite3_column_int(all.get(), 2); break;
      case PrefValue::Kind::Float: e.value = float(sqlite3_column_double(all.get(), 2)); break;
      case PrefValue::Kind::Text: {
        auto* text = static_cast<const char*>(sqlite3_column_blob(all.get(), 2));
        e.value = std::string(text ? text : "", size_t(sqlite3_column_bytes(all.get(), 2)));
        break;
      }
      default: ++odd; continue;
    }
    out.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) {
    why = errorOf(db);
    return false;
  }
  if (odd) Log::warning(fmt::format("Preference store {}: {} key(s) of no known type left out", path_, odd));
  overlayPending(out);
  return true;
}

bool Prefs::replaceAll(const std::vector<PrefsEntry>& entries, std::string& why) {
  sqlite3* db = conn_ ? conn_->db.get() : nullptr;
  if (!db) {
    why = errorOf(db);
    return false;
  }
  // Done once, not every frame: it may wait for another process's lock as long as the last writes at exit.
  sqlite3_busy_timeout(db, int(kExitWait.count()));
  bool ok = false;
  {
    Transaction change(db);
    Statement insert =
        change.begun() ? prepared(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)") : nullptr;
    ok = insert && sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < entries.size(); ++i) {
      ok = bindValue(insert.get(), entries[i]) && sqlite3_step(insert.get()) == SQLITE_DONE;
      sqlite3_reset(insert.get());
    }
    ok = ok && change.commit();
    if (!ok) why = errorOf(db);
  }
  sqlite3_busy_timeout(db, int(kFrameWait.count()));
  if (ok) {
    pending_.clear();  // what was kept to write is replaced with the rest
    waiting_ = false;
  }
  return ok;
}

bool Prefs::copyTo(const std::string& path, std::string& why) {
  sqlite3* db = conn_ ? conn_->db.get() : nullptr;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    why = path + " exists already";
    return false;
  }
  finishWrites();  // the copy holds what this process has saved, as far as the lock allows
  // A compact copy of one consistent moment of the store, in a single file without a write-ahead log.
  Statement copy = db ? prepared(db, "VACUUM INTO ?1") : nullptr;
  if (copy && sqlite3_bind_text(copy.get(), 1, path.data(), int(path.size()), SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_step(copy.get()) == SQLITE_DONE)
    return true;
  why = errorOf(db);
  return false;
}

}  // namespace eng
