#pragma once
// Runs its action when it goes out of scope. In a routine it stands for what the routine must undo however
// it ends: at its last line, or when it is stopped early (by name, with its object, by a scene change),
// which never reaches that line.
//
//   Routine Busy() { busy = true; eng::ScopeGuard idle{[this] { busy = false; }}; co_await ...; }
#include <utility>

namespace eng {

template <class F>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(F action) : action_(std::move(action)) {}
  ~ScopeGuard() { action_(); }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  F action_;
};

}  // namespace eng
