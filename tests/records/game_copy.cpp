/*
 * Runs a second copy of the game's record code in a forked child and drives it over two pipes. The
 * parent writes fixed-size orders into one pipe and waits for a one-byte 'y' or 'n' on the other.
 * The child first reports whether its store opened, then loops over the orders, handling the lock
 * on a separate SQLite connection itself and handing map visits and wins to the game's loader and
 * win panel. Answers carry no label, so orders and answers must alternate strictly.
 */
#include "game_copy.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "engine/prefs.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/WinUI.h"
#include "services/GameConfig.h"

namespace {
constexpr int kDeadlineMs = 30000;
}

GameCopy::GameCopy(std::string storePath) : path_(std::move(storePath)) {
  if (pipe(orders_) != 0 || pipe(answers_) != 0) return;
  pid_t pid = fork();
  if (pid == 0) {
    // Without this the child would hold a write end of its own order pipe, and its read could not
    // see end of file once the parent is gone.
    close(orders_[1]);
    close(answers_[0]);
    serve();
    // Leaves without running the exit handlers and static destructors inherited from the test
    // program.
    _exit(0);
  }
  close(orders_[0]);
  close(answers_[1]);
  pid_ = pid;
  opened_ = awaitAnswer();
}

GameCopy::~GameCopy() {
  if (pid_ <= 0) return;
  send({'Q', 0, 0});
  int status = 0;
  waitpid(pid_, &status, 0);
  close(orders_[1]);
  close(answers_[0]);
}

bool GameCopy::visitMap() { return send({'M', 0, 0}); }
bool GameCopy::win(int level, int score) { return send({'W', level, score}); }
bool GameCopy::holdLock() { return send({'H', 0, 0}); }
bool GameCopy::releaseLock() { return send({'R', 0, 0}); }

bool GameCopy::send(Order order) {
  if (pid_ <= 0 || write(orders_[1], &order, sizeof order) != ssize_t(sizeof order)) return false;
  return awaitAnswer();
}

bool GameCopy::awaitAnswer() {
  pollfd p{answers_[0], POLLIN, 0};
  if (poll(&p, 1, kDeadlineMs) <= 0) return false;
  char answer = 0;
  return read(answers_[0], &answer, 1) == 1 && answer == 'y';
}

void GameCopy::serve() {
  auto store = std::make_unique<eng::Prefs>();
  char opened = store->open(path_) ? 'y' : 'n';  // a store kept in memory would hide every win
  eng::installPrefs(std::move(store));
  if (write(answers_[1], &opened, 1) != 1) return;
  sqlite3* lock = nullptr;
  Order order{};
  while (read(orders_[0], &order, sizeof order) == ssize_t(sizeof order)) {
    bool done = true;
    if (order.what == 'Q') {
      eng::prefs().finishWrites();
      char answer = 'y';
      if (write(answers_[1], &answer, 1) != 1) break;
      break;
    } else if (order.what == 'H') {
      // IMMEDIATE takes the write lock at once instead of at the first write, so the lock is
      // already held when the answer goes out.
      done = sqlite3_open_v2(path_.c_str(), &lock, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
             sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    } else if (order.what == 'R') {
      done = lock && sqlite3_exec(lock, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
      sqlite3_close(lock);
      lock = nullptr;
    } else {
      done = carryOut(order);
    }
    char answer = done ? 'y' : 'n';
    if (write(answers_[1], &answer, 1) != 1) break;
  }
}

// What one frame of that copy of the game does: the kept writes tried, then the order.
bool GameCopy::carryOut(const Order& order) {
  eng::prefs().writePending();
  if (order.what == 'M') {
    DataLoader::LoadRecords();
    return DataLoader::MyData.size() == size_t(GameConfig::LEVEL_MAX);
  }
  // An empty list refuses a win of any level, since even level 1 exceeds its size.
  if (order.what != 'W' || order.level < 1 || size_t(order.level) > DataLoader::MyData.size()) return false;
  PLayerInfo::MODE = 1;
  PLayerInfo::MapPlayer = DataLoader::MyData[size_t(order.level - 1)];
  eng::World world;
  WinUI& win = world.createObject("WinUI").addComponent<WinUI>();
  win.getBestScore(order.score);
  win.getGameStar(order.score);
  win.SaveData();
  return !eng::prefs().hasPendingWrites();
}
