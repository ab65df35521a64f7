#pragma once
// Waiting for what another process or thread does: on a loaded machine it may take a while, so the wait is
// against a generous real-time deadline, never a count of frames or a short sleep.
#include <chrono>
#include <thread>

namespace testsupport {

constexpr std::chrono::seconds kOutsideDeadline{30};

// True once condition() holds; false if it still does not when the deadline has passed.
template <class F>
bool waitFor(F&& condition, std::chrono::steady_clock::duration limit = kOutsideDeadline) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace testsupport
