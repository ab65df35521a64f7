#pragma once
// The preference store's SQLite side: checking the place a store is to be kept, opening a connection with its
// statements, and moving a damaged file aside. Used by Prefs only.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace eng {

struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct PrefsConnection {
  std::unique_ptr<sqlite3, DbCloser> db;  // declared first: the statements are finalized before it closes
  Statement select, upsert, remove, removeAll;
  int logPages = 0;       // in the log after the last commit; 0 once folded
  int foldsInWrites = 0;  // folds a write had to do, the log having reached Prefs::kMostLogPages
};

// Resets a statement when the call that used it returns, so no binding outlives its argument.
struct StatementUse {
  sqlite3_stmt* s;
  ~StatementUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// Rolls back whatever the transaction did unless it was committed, whichever way the caller leaves.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {
    // IMMEDIATE takes the write lock first, so no other process can change the store halfway.
    begun_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Transaction() {
    if (begun_ && !committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool begun() const { return begun_; }
  bool commit() { return committed_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_;
  bool begun_ = false, committed_ = false;
};

// Binds text that outlives the statement's use; a null view binds as empty text, not NULL.
inline void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
}

struct PrefsFailure {
  int code = SQLITE_OK;
  std::string message;
};

// Why no store can be kept at path as it stands (empty when one can): a directory or anything else that is not
// a regular file, a file this process cannot both read and write, or a folder it cannot write (the store keeps
// its write-ahead log beside the file). Touches nothing.
std::string prefsPlaceProblem(const std::string& path);

// Opens (creating when missing) the store at path, or ":memory:", and checks every page once.
std::unique_ptr<PrefsConnection> connectPrefs(const std::string& path, PrefsFailure& failure);

// The file opened and its content failed the checks: only then is it set aside.
bool failedIntegrity(const PrefsFailure& failure);

// Moves the file and its write-ahead log to a free "<path>.corrupt-<seconds>" name; returns that name, or
// empty with `why` set.
std::string setPrefsFileAside(const std::string& path, std::string& why);

}  // namespace eng
