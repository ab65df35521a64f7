#pragma once
// A second copy of the game on the same store file: a child process, forked before this one opens the store,
// that visits the map and wins levels through the game's own code when told to. Every order waits for the
// child's answer against a generous deadline.
#include <sys/types.h>

#include <string>

class GameCopy {
 public:
  explicit GameCopy(std::string storePath);
  ~GameCopy();  // the child writes what it still keeps and ends
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;

  // Running, with the store open on disk.
  bool started() const { return pid_ > 0 && opened_; }
  bool visitMap();                  // the records loaded afresh, as a world map does
  bool win(int level, int score);   // the win panel's save of that level
  bool holdLock();                  // a write transaction held on the store, as while committing
  bool releaseLock();

 private:
  struct Order {
    char what;
    int level;
    int score;
  };
  bool send(Order order);
  bool awaitAnswer();
  void serve();  // in the child
  bool carryOut(const Order& order);

  std::string path_;
  int orders_[2] = {-1, -1};
  int answers_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool opened_ = false;
};
