// Writing to the preference store: every write goes through the kept writes, committed in one transaction
// when the store's lock can be had within a few milliseconds, and tried again on later frames when not.
#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/prefs_connection.h"

namespace eng {

namespace {
PrefUpdate storing(PrefValue value) {
  return [value = std::move(value)](const std::optional<PrefValue>&) { return value; };
}
}  // namespace

void Prefs::setInt(std::string_view key, int value) { submit(key, storing(PrefValue::ofInt(value))); }

void Prefs::setFloat(std::string_view key, float value) { submit(key, storing(PrefValue::ofFloat(value))); }

void Prefs::setString(std::string_view key, std::string_view value) {
  submit(key, storing(PrefValue::ofText(std::string(value))));
}

void Prefs::raiseInt(std::string_view key, int value) {
  submit(key, [value](const std::optional<PrefValue>& stored) {
    bool larger = stored && stored->kind == PrefValue::Kind::Int && stored->integer > value;
    return larger ? *stored : PrefValue::ofInt(value);
  });
}

void Prefs::updateString(std::string_view key, TextUpdate update) {
  submit(key, [update = std::move(update)](const std::optional<PrefValue>& stored) {
    bool text = stored && stored->kind == PrefValue::Kind::Text;
    return PrefValue::ofText(update(text ? std::optional<std::string_view>(stored->text) : std::nullopt));
  });
}

// A copy of what this process sees now: later writes to either key do not change it.
void Prefs::copyKey(std::string_view from, std::string_view to) {
  if (std::optional<PrefValue> value = read(from)) submit(to, storing(std::move(*value)));
}

void Prefs::deleteKey(std::string_view key) {
  submit(key, [](const std::optional<PrefValue>&) { return std::optional<PrefValue>(); });
}

void Prefs::deleteAll() {
  pending_.deleteAll();
  if (!waiting_ && grouped_ == 0) writePending();
}

// After a failed try, new writes wait for the next frame's try: one wait per frame at most.
void Prefs::submit(std::string_view key, PrefUpdate update) {
  pending_.add(std::string(key), std::move(update));
  if (!waiting_ && grouped_ == 0) writePending();
}

Prefs::Group::~Group() {
  if (--store_.grouped_ == 0 && !store_.waiting_) store_.writePending();
}

bool Prefs::writePending() {
  if (pending_.empty()) return true;
  std::string failure;
  if (commitPending(failure)) {
    if (waiting_) Log::info(fmt::format("Preference store {}: the kept writes are written", path_));
    waiting_ = false;
    return true;
  }
  if (!waiting_)
    Log::warning(fmt::format("Preference store {}: {} could not be written ({}); kept to try again on later frames",
                             path_, pending_.keyList(), failure));
  waiting_ = true;
  return false;
}

bool Prefs::finishWrites(std::chrono::milliseconds wait) {
  if (pending_.empty() || !conn_) return true;
  sqlite3* db = conn_->db.get();
  sqlite3_busy_timeout(db, int(wait.count()));
  std::string failure;
  bool written = commitPending(failure);
  sqlite3_busy_timeout(db, int(kFrameWait.count()));
  if (written) {
    waiting_ = false;
    return true;
  }
  Log::error(fmt::format("Preference store {}: {} could not be written ({})", path_, pending_.keyList(), failure));
  return false;
}

bool Prefs::applyUpdate(const std::string& key, const PrefUpdate& update) {
  bool failed = false;
  std::optional<PrefValue> value = update(readStored(key, &failed));
  if (failed) return false;
  if (!value) {
    sqlite3_stmt* s = conn_->remove.get();
    StatementUse use{s};
    bindText(s, 1, key);
    return sqlite3_step(s) == SQLITE_DONE;
  }
  sqlite3_stmt* s = conn_->upsert.get();
  StatementUse use{s};
  bindText(s, 1, key);
  sqlite3_bind_int(s, 2, int(value->kind));
  switch (value->kind) {
    case PrefValue::Kind::Int: sqlite3_bind_int(s, 3, value->integer); break;
    case PrefValue::Kind::Float: sqlite3_bind_double(s, 3, value->real); break;
    case PrefValue::Kind::Text: bindText(s, 3, value->text); break;
  }
  return sqlite3_step(s) == SQLITE_DONE;
}

// Every kept write in one transaction, each applied to the value stored now; on any failure nothing changes
// and the writes stay kept.
bool Prefs::commitPending(std::string& failure) {
  if (!conn_) return false;
  sqlite3* db = conn_->db.get();
  Transaction transaction(db);
  bool ok = transaction.begun();
  if (ok && pending_.clearsAll()) {
    StatementUse use{conn_->removeAll.get()};
    ok = sqlite3_step(use.s) == SQLITE_DONE;
  }
  for (const auto& [key, update] : pending_.updates()) ok = ok && applyUpdate(key, update);
  if (!ok || !transaction.commit()) {
    failure = sqlite3_errmsg(db);
    return false;
  }
  pending_.clear();
  return true;
}

bool Prefs::logWantsFolding() const { return conn_ && conn_->logPages >= kFoldLogPages; }

void Prefs::foldLog() {
  if (!conn_) return;
  sqlite3_wal_checkpoint_v2(conn_->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  conn_->logPages = 0;  // the next commit says what is left
}

int Prefs::logFoldsInWrites() const { return conn_ ? conn_->foldsInWrites : 0; }

}  // namespace eng
