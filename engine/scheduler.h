#pragma once
// Steps the routines of one world. Owned by the World; the waits reach it through Scheduler::current().
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {

struct FrameTime;

class Scheduler {
 public:
  explicit Scheduler(const FrameTime& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  static Scheduler* current();

  // Runs the first step at once. `owner` is the component the routine belongs to.
  RoutineHandle start(ObjectId owner, Routine routine, std::string name);
  bool running(uint64_t id) const;
  void stop(uint64_t id);
  void stopByName(ObjectId owner, std::string_view name);
  void stopOwner(ObjectId owner);
  void stopAll();

  // Frame passes: the timed waits after the updates, then the end-of-frame waits after drawing.
  void runTimed();
  void runEndOfFrame();
  void sweep();  // forgets finished entries; call once per frame

  // How soon the waiting routines have work, in seconds from now of scaled and of unscaled time (kNoWake:
  // none; 0: at the next frame).
  struct Wake {
    double scaled = kNoWake;
    double unscaled = kNoWake;
  };
  Wake nextWake() const;

  size_t count() const;
  // The waiting routines, one line each ("name (owner slot): waiting on ..."), for debugging.
  std::vector<std::string> describe() const;

  // Used by the awaitables.
  const FrameTime& time() const { return time_; }
  uint64_t runningId() const;
  ObjectId runningOwner() const;
  void adoptChild(uint64_t parent, uint64_t child);

 private:
  struct Entry;
  void resume(Entry& e);
  void kill(Entry& e);
  bool due(const Entry& e) const;

  const FrameTime& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  Entry* running_ = nullptr;
  uint64_t nextId_ = 1;
  Scheduler* previous_ = nullptr;
};

}  // namespace eng
