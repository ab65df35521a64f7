/*
 * Steps coroutines through the frame. start() takes over a routine's frame and runs it to its
 * first wait; each awaitable writes what it waits for into the promise, and runTimed() or
 * runEndOfFrame() later reads that to decide whom to resume. byId_ holds just the routines that
 * have not ended, so a missing id means finished, while dead entries stay in entries_ until
 * sweep(). The awaitables find their scheduler through g_current, and running_ tells them which
 * routine is on top of the call stack.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <exception>
#include "engine/format.h"

#include "engine/frame_time.h"
#include "engine/frame_wake.h"
#include "engine/log.h"

namespace eng {
namespace {
Scheduler* g_current = nullptr;
// Slack for rounding in summed frame times: a wait until 2.0 is already due at 1.9999995.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Entry {
  uint64_t id = 0;
  std::string name;
  ObjectId owner;
  Routine::Handle handle;
  uint64_t child = 0;  // a routine started by co_await, stopped with this one
  bool dead = false;
  bool runningNow = false;
};

// Schedulers nest: the newest becomes current and hands back to the previous one when destroyed.
Scheduler::Scheduler(const FrameTime& time) : time_(time), previous_(g_current) { g_current = this; }

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
  if (g_current == this) g_current = previous_;
}

Scheduler* Scheduler::current() { return g_current; }

RoutineHandle Scheduler::start(ObjectId owner, Routine routine, std::string name) {
  if (!routine) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->name = std::move(name);
  entry->owner = owner;
  entry->handle = routine.release();
  Entry& e = *entry;
  // Entries live on the heap, so this pointer and the reference e stay valid when entries_ grows
  // during the first step.
  byId_[e.id] = &e;
  entries_.push_back(std::move(entry));
  uint64_t id = e.id;
  resume(e);
  return RoutineHandle(id);
}

void Scheduler::resume(Entry& e) {
  if (e.dead || !e.handle || e.runningNow) return;
  e.handle.promise().wait = WaitKind::None;
  // A running routine can start another, so the outer one is remembered and becomes the running
  // one again afterwards.
  Entry* outer = running_;
  running_ = &e;
  e.runningNow = true;
  e.handle.resume();
  e.runningNow = false;
  running_ = outer;
  // Covers both a routine that reached its end and one stopped during its own step, whose frame
  // could not be destroyed while executing.
  if (e.handle.done() || e.dead) kill(e);
}

// May run twice for one entry: first while the routine executes, which only marks it dead, stops
// its child and drops its id, then from resume() to destroy the frame.
void Scheduler::kill(Entry& e) {
  bool wasDead = e.dead;
  e.dead = true;
  if (e.child) {
    uint64_t child = e.child;
    e.child = 0;
    stop(child);
  }
  // A routine that is on the call stack ends at its next suspension: resume() kills it on return.
  if (!e.runningNow && e.handle) {
    Routine::Handle h = e.handle;
    // Cleared before destroy(), because destroying the frame runs the destructors of its locals,
    // such as a ScopeGuard, and those may call back into the scheduler.
    e.handle = {};
    h.destroy();
  }
  if (!wasDead) byId_.erase(e.id);
}

bool Scheduler::running(uint64_t id) const { return byId_.count(id) != 0; }

void Scheduler::stop(uint64_t id) {
  auto it = byId_.find(id);
  if (it != byId_.end()) kill(*it->second);
}

void Scheduler::stopByName(ObjectId owner, std::string_view name) {
  // Goes by index and rereads the size, since a destructor run by kill() may start a routine and
  // grow entries_.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.owner == owner && e.name == name) kill(e);
  }
}

void Scheduler::stopOwner(ObjectId owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.owner == owner) kill(e);
  }
}

void Scheduler::stopAll() {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->dead) kill(*entries_[i]);
}

bool Scheduler::due(const Entry& e) const {
  const auto& p = e.handle.promise();
  // A wait begun in frame 7 is first due in frame 8. Waits on a routine are exempt, so they can go
  // on as soon as the awaited id is gone.
  if (p.frame >= time_.frame && p.wait != WaitKind::Routine) return false;  // never twice in one frame
  switch (p.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return time_.time + kTimeEpsilon >= p.until;
    case WaitKind::UnscaledSeconds: return time_.unscaledTime + kTimeEpsilon >= p.until;
    case WaitKind::Until: return !p.pred || p.pred();
    case WaitKind::Routine: return !running(p.awaited);
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void Scheduler::runTimed() {
  // Entries added during the pass are appended; they suspended in this frame, so due() skips them.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.runningNow || !e.handle) continue;
    if (due(e)) resume(e);
  }
}

void Scheduler::runEndOfFrame() {
  // The ids are collected first, so a routine that waits for the end of the frame again during
  // this pass is left for the next one.
  std::vector<uint64_t> waiting;
  for (auto& e : entries_)
    if (!e->dead && e->handle && !e->runningNow && e->handle.promise().wait == WaitKind::EndOfFrame)
      waiting.push_back(e->id);
  for (uint64_t id : waiting) {
    auto it = byId_.find(id);
    // Looked up again because a routine resumed earlier in this loop may have stopped this one.
    if (it != byId_.end() && it->second->handle.promise().wait == WaitKind::EndOfFrame) resume(*it->second);
  }
}

// Erasing shifts later entries down, so this belongs outside the index loops above. An entry still
// executing is kept, as resume() touches it on return.
void Scheduler::sweep() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->runningNow; });
}

Scheduler::Wake Scheduler::nextWake() const {
  Wake wake;
  for (const auto& e : entries_) {
    if (e->dead || !e->handle) continue;
    const auto& p = e->handle.promise();
    switch (p.wait) {
      case WaitKind::NextFrame:
      // For a next-frame wait this is only a hint for sleeping: due() resumes it every frame
      // regardless. A target of 12.5 at time 12 gives 0.5; a kNoWake target leaves the minimum
      // unchanged.
      case WaitKind::Seconds: wake.scaled = std::min(wake.scaled, p.until - time_.time); break;
      case WaitKind::UnscaledSeconds: wake.unscaled = std::min(wake.unscaled, p.until - time_.unscaledTime); break;
      case WaitKind::Until:
        // Sleeping on a condition needs all of this: outside work announces it, a waker is
        // installed, and it is false right now. One that already holds asks for the next frame.
        if (p.outsideWakes && frameLoopWakes() && p.pred && !p.pred()) break;  // woken when it may hold
        wake.scaled = 0;
        break;
      case WaitKind::EndOfFrame:
      case WaitKind::None: wake.scaled = 0; break;
      case WaitKind::Routine:  // the routine it waits for tells, while it runs; once it has ended, this goes on
        if (!running(p.awaited)) wake.scaled = 0;
        break;
    }
  }
  return wake;
}

size_t Scheduler::count() const { return byId_.size(); }

std::vector<std::string> Scheduler::describe() const {
  // Indexed by WaitKind, so the order must follow that enum.
  static constexpr const char* kWaitNames[] = {"nothing", "next frame", "seconds", "unscaled seconds",
                                               "end of frame", "a condition", "a routine"};
  std::vector<std::string> lines;
  for (auto& e : entries_) {
    if (e->dead) continue;
    const auto& p = e->handle.promise();
    lines.push_back(eng::format("{} (owner {}): waiting on {}", e->name.empty() ? "<unnamed>" : e->name,
                                e->owner.slot, kWaitNames[int(p.wait)]));
  }
  return lines;
}

uint64_t Scheduler::runningId() const { return running_ ? running_->id : 0; }
ObjectId Scheduler::runningOwner() const { return running_ ? running_->owner : ObjectId{}; }

void Scheduler::adoptChild(uint64_t parent, uint64_t child) {
  auto it = byId_.find(parent);
  if (it != byId_.end()) it->second->child = child;
}

// ---- the routine type and its awaitables ----

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to learn its type. Once this returns, the coroutine goes to its final suspend, so
    // resume() sees it done and kills it.
    throw;
  } catch (const std::exception& ex) {
    Log::error(eng::format("A routine stopped on an exception: {}", ex.what()));
  } catch (...) {
    Log::error("A routine stopped on an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_) h_.destroy();
    h_ = other.h_;
    other.h_ = {};
  }
  return *this;
}

// Destroys a routine that was never started; start() empties the object through release().
Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace {
void suspendOn(Routine::Handle h, WaitKind kind) {
  auto& p = h.promise();
  p.wait = kind;
  // due() compares this with the current frame to hold the routine back until a later one.
  p.frame = g_current ? g_current->time().frame : 0;
}
}  // namespace

bool RoutineHandle::running() const { return g_current && id_ && g_current->running(id_); }
void RoutineHandle::stop() const {
  if (g_current && id_) g_current->stop(id_);
}
void RoutineHandle::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::Routine);
  h.promise().awaited = id_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::Seconds);
  // Counted from the time of suspension: 0.5 seconds awaited at time 12 gives a target of 12.5.
  h.promise().until = (g_current ? g_current->time().time : 0) + double(seconds);
}

void WaitUnscaledSeconds::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::UnscaledSeconds);
  h.promise().until = (g_current ? g_current->time().unscaledTime : 0) + double(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::NextFrame);
  h.promise().until = (g_current ? g_current->time().time : 0) + noWorkFor;
}
void EndOfFrame::await_suspend(Routine::Handle h) const { suspendOn(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::Until);
  h.promise().pred = condition;
  h.promise().outsideWakes = outsideWakes;
}

bool ChildRoutine::await_ready() {
  if (!g_current) return true;
  uint64_t parent = g_current->runningId();
  // Read before the routine is moved into start(), which leaves an empty one that has no member.
  ObjectId member = routine.member();
  // A member of a component that is gone does not run: nothing would stop it.
  if (member && !ObjectDB::resolve(member)) return true;
  ObjectId owner = member ? member : g_current->runningOwner();
  RoutineHandle child = g_current->start(owner, std::move(routine), name);
  id = child.id();
  // The child may finish in its first step; the parent then goes on without suspending.
  if (!child.running()) return true;
  // Links the child to its parent, so that kill() on the parent stops it too.
  g_current->adoptChild(parent, id);
  return false;
}

void ChildRoutine::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::Routine);
  h.promise().awaited = id;
}

}  // namespace eng
