#pragma once
// Another process holding a store's write lock, as a second copy of the game does while it commits: a child
// that opens the file, begins a write transaction (optionally writing a value of its own in it) and commits
// when told. Every wait is on the child's answer, against a generous deadline.
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class StoreLock {
 public:
  // `ownKey`, when given, is stored as the integer `ownValue` inside the held transaction.
  explicit StoreLock(const std::string& path, const std::string& ownKey = {}, int ownValue = 0) {
    if (pipe(orders_) != 0 || pipe(answers_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) _exit(holdInChild(path, ownKey, ownValue));
    close(orders_[0]);
    close(answers_[1]);
    held_ = answer() == 'L';
  }
  ~StoreLock() {
    release();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {orders_[1], answers_[0]})
      if (fd >= 0) close(fd);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return held_; }
  // Tells the child to commit; waits for it to have done so.
  bool release() {
    if (!held_) return false;
    held_ = false;
    return order() && answer() == 'R';
  }
  // Tells the child to commit without waiting: for a test that is itself waiting on the lock.
  bool releaseSoon() {
    held_ = false;
    return order();
  }

 private:
  int holdInChild(const std::string& path, const std::string& ownKey, int ownValue) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 30000);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 2;
    if (!ownKey.empty()) {
      std::string sql = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('" + ownKey + "', 0, " +
                        std::to_string(ownValue) + ")";
      if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return 3;
    }
    char c = 'L';
    if (write(answers_[1], &c, 1) != 1) return 4;
    if (read(orders_[0], &c, 1) != 1) return 5;
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return 6;
    sqlite3_close(db);
    c = 'R';
    return write(answers_[1], &c, 1) == 1 ? 0 : 7;
  }

  bool order() {
    char c = 'C';
    return write(orders_[1], &c, 1) == 1;
  }
  char answer() {
    pollfd p{answers_[0], POLLIN, 0};
    if (poll(&p, 1, 30000) <= 0) return 0;
    char c = 0;
    return read(answers_[0], &c, 1) == 1 ? c : 0;
  }

  int orders_[2] = {-1, -1};
  int answers_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};
