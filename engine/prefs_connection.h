#pragma once
// The preference store's SQLite side: checking the place a store is to be kept, opening a connection with its
// statements, and moving a damaged file aside. Used by Prefs only.
#include <sqlite3.h>

#include <memory>
#include <string>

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
  Statement select, upsert, exists, remove, removeAll, copy;
};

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
