#pragma once
// Resumable routines: C++20 coroutines owned by a component and stepped by the world's scheduler.
//
//   Routine Blink(...) { co_await WaitSeconds{0.5f}; ...; co_await NextFrame{}; ... }
//   startRoutine(Blink(...), "Blink");
//
// Starting a routine runs its first step at once, up to its first wait. Waits: seconds of scaled time,
// seconds of unscaled time, the next frame, the end of the frame, a condition, or another routine.
// A routine stops when stopped by name, when its owner is destroyed or deactivated, or when the routine
// that awaits it is stopped. A stopped routine never reaches its last line: clean up with a ScopeGuard.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/ref.h"

namespace eng {

class Component;

// "Nothing to do until something else happens": what a component or a routine tells the window when it has
// no work of its own in sight, so that a still screen can sleep (see World::idleTime).
inline constexpr double kNoWake = std::numeric_limits<double>::infinity();

enum class WaitKind { None, NextFrame, Seconds, UnscaledSeconds, EndOfFrame, Until, Routine };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;             // target time of a seconds wait; of a next-frame wait, when its work comes
    std::function<bool()> pred;   // condition of an Until wait
    bool outsideWakes = false;    // of an Until wait: see WaitUntil
    uint64_t awaited = 0;         // routine id of a Routine wait
    uint64_t frame = 0;           // frame in which the routine suspended
    ObjectId member;              // the component whose member function the routine is, if it is one

    promise_type() = default;
    // The compiler hands a member function's object first. (g++ 12 deduces Self as a reference type; a
    // lambda's closure type is still incomplete here, hence the pointer test.)
    template <class Self, class... Args>
      requires std::is_convertible_v<std::remove_cvref_t<Self>*, Component*>
    explicit promise_type(Self& self, Args&...) : member(self.Identity::id()) {}

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  explicit operator bool() const { return bool(h_); }
  // The component whose member function this routine is (empty for other routines).
  ObjectId member() const { return h_ ? h_.promise().member : ObjectId{}; }

 private:
  Handle h_;
};

// A started routine, by id. Copyable; reads as finished once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  bool running() const;
  void stop() const;
  uint64_t id() const { return id_; }

  // co_await handle: resume once that routine has ended.
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  uint64_t id_ = 0;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Counts unscaled time: runs on while the time scale is 0.
struct WaitUnscaledSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  // Scaled seconds in which the routine has no work of its own and only counts time (kNoWake: none until
  // something else changes): the window may sleep that long. 0: work every frame.
  double noWorkFor = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once per frame after the updates, from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  // The condition turns true only through outside work that wakes the frame loop itself (an HTTP answer, a
  // picture decoded on a thread: engine/frame_wake.h), so a still window may sleep on it instead of checking
  // every frame. Where no waker is installed it is checked every frame all the same.
  bool outsideWakes = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await SomeRoutine(...): starts it and resumes when it ends; stopping the awaiting routine stops this
// one too. A member function of a component belongs to that component (it stops when that one dies);
// any other routine belongs to the owner of the awaiting one.
struct ChildRoutine {
  Routine routine;
  std::string name;
  uint64_t id = 0;
  bool await_ready();
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline ChildRoutine operator co_await(Routine&& r) { return ChildRoutine{std::move(r), "", 0}; }

}  // namespace eng
