#include "engine/frame_wake.h"

#include <atomic>
#include <mutex>

namespace eng {
namespace {

std::mutex& wakerMutex() {
  static std::mutex m;
  return m;
}
void (*installed)() = nullptr;  // under wakerMutex: a removed waker is never called after removal returns
std::atomic<bool> haveWaker{false};

}  // namespace

void setFrameLoopWaker(void (*waker)()) {
  std::lock_guard lock(wakerMutex());
  installed = waker;
  haveWaker = waker != nullptr;
}

bool frameLoopWakes() { return haveWaker; }

void wakeFrameLoop() {
  if (!haveWaker) return;
  std::lock_guard lock(wakerMutex());
  if (installed) installed();
}

}  // namespace eng
