/*
 * Owns the object trees and drives them frame by frame. Objects are held by roots_ or their
 * parent, while the component lists hold plain pointers; destruction therefore only marks things
 * dead, and freeDead later clears the lists before the owners. runFrame fixes the order: hooks,
 * pointer, starts, updates, routines, animation, late updates, drawing, then the end-of-frame
 * work, where a requested scene is loaded. Activation has two ways in: endConstruction for things
 * built as a batch, refreshActivation for everything else. visitWakes asks the same lists when the
 * next frame is needed.
 */
#include "engine/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/format.h"
#include "engine/heap.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/log.h"

namespace eng {
namespace {
World* g_world = nullptr;
}

// Worlds stack: the new one becomes current and remembers the one before it, which the destructor
// puts back.
World::World() : scheduler_(time_), previous_(g_world) { g_world = this; }

World::~World() {
  // Has to come before the marking, since dead objects are left out of the list.
  if (reportAtExit_) logWhatIsLeft();
  for (auto& root : roots_)
    if (!root->dead_) markDead(*root);
  // Comes after the marking, so onDisable and onDestroy have run for everything before the
  // remaining routines are stopped and the memory goes.
  scheduler_.stopAll();
  freeDead();
  scheduler_.sweep();
  if (g_world == this) g_world = previous_;
  if (reportAtExit_)
    for (const std::string& line : describeLiveObjects()) Log::warning("Alive after its world ended: " + line);
}

void World::logWhatIsLeft() const {
  std::vector<std::string> objects = describeObjects();
  Log::info(eng::format("At exit the world holds {} objects under {} roots", objects.size(), roots_.size()));
  for (const std::string& routine : scheduler_.describe()) Log::info("At exit a routine waits: " + routine);
}


World* World::current() { return g_world; }
Camera* World::mainCamera() const { return mainCamera_.get(); }
void World::setMainCamera(Camera* camera) { mainCamera_ = camera; }

// ---- objects ----

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& obj = *owned;
  obj.order_ = nextOrder_++;
  // The parent's children_, or roots_ without a parent, owns the object; the returned reference
  // does not.
  obj.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(owned));
  return obj;
}

// The parent is set while construction is still open, so awake() sees the finished tree in its
// final place. Inside another construction the callbacks wait for the outermost end.
SceneObject& World::instantiate(const Template& make, SceneObject* parent) {
  beginConstruction();
  SceneObject& root = make(*this);
  if (parent) root.setParent(parent);
  endConstruction();
  return root;
}

// A new component joins every pass list; runPass drops it from those it turns out not to need.
// During construction its awake() is put off until endConstruction.
void World::registerComponent(Component* c) {
  components_.push_back(c);
  updaters_.push_back(c);
  animators_.push_back(c);
  lateUpdaters_.push_back(c);
  pendingStart_.push_back(c);
  startsPending_ = true;
  if (auto* collider = dynamic_cast<Collider2D*>(c)) colliders_.push_back(collider);
  if (constructing_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  refreshActivation(c->object());
}

// Only the outermost end does the work. All awake() calls of the batch come before the first
// onEnable(), so onEnable() can rely on the other active parts of the batch being awake.
void World::endConstruction() {
  if (constructing_ == 0 || --constructing_ > 0) return;
  std::vector<Component*> batch;
  // Swapped out first, as awake() may build more and fill pendingAwake_ again.
  batch.swap(pendingAwake_);
  for (Component* c : batch) {
    // An earlier awake() may have destroyed this one or already woken it. One on an inactive
    // object is left for refreshActivation, when the object becomes active.
    if (c->dead_ || c->awoken_ || !c->object().activeInHierarchy()) continue;
    c->awoken_ = true;
    c->awake();
  }
  for (Component* c : batch) {
    if (c->dead_ || !c->awoken_) continue;
    if (c->enabled_ && c->object().activeInHierarchy() && !c->enabledNow_) {
      c->enabledNow_ = true;
      startsPending_ = true;
      c->onEnable();
    }
  }
}

// Brings the callbacks of an object and its children in line with its present state. enabledNow_
// remembers what was last told, so a repeated call with nothing changed sends no second onEnable()
// or onDisable().
void World::refreshActivation(SceneObject& object) {
  if (object.dead_) return;
  bool active = object.activeInHierarchy();
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->dead_) continue;
    if (active && !c->awoken_ && constructing_ == 0) {
      c->awoken_ = true;
      c->awake();
      if (c->dead_ || object.dead_) return;
    }
    // Needs awoken_, so during construction nothing is enabled ahead of its awake().
    bool should = active && c->enabled_ && c->awoken_;
    if (should && !c->enabledNow_) {
      c->enabledNow_ = true;
      startsPending_ = true;
      c->onEnable();
    } else if (!should && c->enabledNow_) {
      c->enabledNow_ = false;
      c->onDisable();
    }
    // An inactive object loses its components' routines for good; a component that is merely
    // disabled on an active object keeps them here.
    if (!active) scheduler_.stopOwner(c->id());
    if (object.dead_) return;
  }
  for (size_t i = 0; i < object.children_.size(); ++i) refreshActivation(*object.children_[i]);
}

void World::destroy(SceneObject& object) {
  if (object.dead_) return;
  markDead(object);
}

void World::destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds <= 0) {
    destroy(object);
    return;
  }
  // Counted in game time, so it stands still while timeScale is 0. endOfFrame carries it out.
  delayed_.push_back({&object, time_.time + delaySeconds});
}

void World::markDead(SceneObject& object) {
  // Set before the callbacks, so a destroy() of the same object from inside one returns at once.
  object.dead_ = true;
  anyDead_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->dead_) continue;
    c->dead_ = true;
    // An enabled component hears onDisable() before onDestroy(); one that never awoke gets no
    // onDestroy().
    if (c->enabledNow_) {
      c->enabledNow_ = false;
      c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    // Routines are found by the owner's id, so this precedes retireId().
    scheduler_.stopOwner(c->id());
    c->retireId();
  }
  for (size_t i = 0; i < object.children_.size(); ++i)
    if (!object.children_[i]->dead_) markDead(*object.children_[i]);
  object.retireId();
}

namespace {
void eraseDeadChildren(std::vector<std::unique_ptr<SceneObject>>& list) {
  std::erase_if(list, [](const std::unique_ptr<SceneObject>& o) { return o->isDead(); });
}
}  // namespace

template <class F>
void World::forEachLive(F&& f) {
  // Depth first, with its own stack. Dead objects not yet freed are visited too, so callers that
  // care test dead_. Children are pushed only after f has run, which lets freeDead erase them
  // inside f.
  std::vector<SceneObject*> stack;
  for (auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    f(*o);
    for (auto& c : o->children_) stack.push_back(c.get());
  }
}

void World::freeDead() {
  if (!anyDead_) return;
  anyDead_ = false;
  auto dead = [](const Component* c) { return c->dead_; };
  // The lists go first: the test reads dead_ through plain pointers, which dangle once the owners
  // below are erased.
  std::erase_if(components_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(animators_, dead);
  std::erase_if(lateUpdaters_, dead);
  std::erase_if(pendingAwake_, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(colliders_, dead);
  eraseDeadChildren(roots_);
  forEachLive([](SceneObject& o) { eraseDeadChildren(o.children_); });
}

// Parents before children, in order: the reversed pushes make the first one pop first, so A with
// child B, then C, is searched as A, B, C. An inactive object hides its whole subtree.
SceneObject* World::find(std::string_view name) const {
  std::vector<SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->dead_ || !o->active_) continue;
    if (o->name_ == name) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

size_t World::objectCount() const {
  size_t n = 0;
  const_cast<World*>(this)->forEachLive([&](SceneObject& o) { n += o.dead_ ? 0 : 1; });
  return n;
}

std::vector<std::string> World::describeObjects() const {
  std::vector<std::string> names;
  const_cast<World*>(this)->forEachLive([&](SceneObject& o) {
    if (!o.dead_) names.push_back(o.name_);
  });
  return names;
}

// ---- scenes ----

void World::registerScene(std::string name, SceneBuilder build) { scenes_[std::move(name)] = std::move(build); }

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    Log::error(eng::format("Scene \"{}\" does not exist; staying in \"{}\"", name, sceneName_));
    return false;
  }
  // Only noted here; endOfFrame does the load, so the running frame finishes in the old scene. A
  // second call in the same frame replaces the first.
  pendingScene_ = std::string(name);
  return true;
}

void World::loadSceneNow(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::error(eng::format("Scene \"{}\" does not exist", name));
    return;
  }
  // Only roots are asked for persistent_; whatever hangs under one stays or goes with it.
  for (auto& root : roots_)
    if (!root->dead_ && !root->persistent_) markDead(*root);
  freeDead();
  returnFreedHeap();  // what the old scene used goes back to the system, not just to the allocator
  sceneName_ = it->first;
  ++sceneLoads_;
  // Every scene starts at full speed: one entered from a screen that stopped time still runs its routines.
  time_.timeScale = 1;
  // The whole scene is one construction, so no awake() runs before the builder has placed
  // everything.
  beginConstruction();
  it->second(*this);
  endConstruction();
}

// ---- the frame ----

void World::step(float rawDelta, const Input& input, const std::function<void()>& draw) {
  // Only game time is capped and scaled. With maxDelta 0.1 and timeScale 0.5, a frame of 0.4 s
  // moves game time by 0.05 s and unscaledTime by 0.4 s.
  advanceClock(std::min(rawDelta, time_.maxDelta) * time_.timeScale, rawDelta, true);
  runFrame(input, draw);
}

// A wanted sleep is no hitch, so its full length counts and stays out of smoothDelta, except on
// the first frame, which sets it. Nothing is drawn.
void World::stepSlept(double seconds, const Input& input) {
  advanceClock(float(seconds) * time_.timeScale, seconds, false);
  runFrame(input, {});
}

void World::advanceClock(float delta, double rawDelta, bool smooth) {
  time_.frame++;
  time_.unscaledDelta = float(rawDelta);
  time_.unscaledTime += rawDelta;
  time_.delta = delta;
  time_.time += time_.delta;
  // The first frame seeds the average; later ones move it a fifth of the way: 0.010 with a delta
  // of 0.020 becomes 0.012.
  if (time_.frame == 1) time_.smoothDelta = time_.delta;
  else if (smooth) time_.smoothDelta += (time_.delta - time_.smoothDelta) * 0.2f;
}

void World::runFrame(const Input& input, const std::function<void()>& draw) {
  input_ = input;

  // Hooks run before dispatchPointer so that a press the UI takes is marked before colliders are
  // asked.
  for (size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i].run();  // a hook may add one
  dispatchPointer();
  runPendingStarts();
  // A component enabled after runPendingStarts is not updated until its start() has run in a later
  // frame. Animation below does not wait for start().
  runPass(updaters_, &Component::skipUpdate_, [](Component* c) {
    if (c->started_ && c->enabledNow_) c->update();
  });
  scheduler_.runTimed();
  runPass(animators_, &Component::skipAnimate_, [](Component* c) {
    if (c->enabledNow_) c->animate();
  });
  runPass(lateUpdaters_, &Component::skipLateUpdate_, [](Component* c) {
    if (c->started_ && c->enabledNow_) c->lateUpdate();
  });
  if (draw) draw();
  scheduler_.runEndOfFrame();
  endOfFrame();
}

// ---- sleeping ----

// Calls visit(seconds, realTime, what) for each thing that will want a frame; `realTime` false: scaled
// seconds. Stops early when visit returns true.
template <class Visit>
void World::visitWakes(Visit&& visit) const {
  if (startsPending_ && visit(0.0, true, "a start pending")) return;
  if (!pendingScene_.empty() && visit(0.0, true, "a scene load pending")) return;
  if (input_.pressHeld() && visit(0.0, true, "a held press")) return;
  auto ask = [&](const std::vector<Component*>& list, bool Component::*skip, bool needsStart) {
    for (const Component* c : list) {
      // The same conditions as in runFrame: a component that would not be called there must not
      // keep frames coming.
      if (c->dead_ || c->*skip || !c->enabledNow_ || (needsStart && !c->started_)) continue;
      if (visit(c->wakeAfter(), c->wakesOnRealTime(), c)) return true;
    }
    return false;
  };
  if (ask(updaters_, &Component::skipUpdate_, true) || ask(animators_, &Component::skipAnimate_, false) ||
      ask(lateUpdaters_, &Component::skipLateUpdate_, true))
    return;
  Scheduler::Wake routines = scheduler_.nextWake();
  if (visit(routines.scaled, false, "a routine") || visit(routines.unscaled, true, "a routine on unscaled time"))
    return;
  for (const DelayedDestroy& d : delayed_)
    if (d.object && visit(d.at - time_.time, false, "a delayed destruction")) return;
  // A hook that gives no wake function counts as wanting a frame now, which prevents any sleep.
  for (const FrameHook& hook : frameHooks_)
    if (visit(hook.wake ? hook.wake() : 0.0, true, "a frame hook")) return;
}

double World::idleTime() const {
  double soonest = kNoWake;
  visitWakes([&](double seconds, bool real, auto) {
    // Now (also for what is past, or not a number); game time in real seconds, never while it stands still.
    double s = 0;
    // 3 s of game time at timeScale 0.5 are 6 real seconds.
    if (seconds > 0) s = real ? seconds : (time_.timeScale > 0 ? seconds / time_.timeScale : kNoWake);
    soonest = std::min(soonest, s);
    // Nothing can be sooner than now, so the walk ends here.
    return soonest <= 0;
  });
  return soonest;
}

namespace {
// The component's class as written (anonymous namespaces and all), for people reading the list.
std::string typeName(const Component& c) {
  int status = 0;
  // The demangled name is allocated with malloc and belongs to the caller, hence the free() below,
  // which also accepts null.
  char* readable = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : typeid(c).name();
  std::free(readable);
  return name;
}
}  // namespace

std::vector<std::string> World::describeWakes() const {
  std::vector<std::pair<double, std::string>> wakes;
  // Returns false throughout, so unlike idleTime it sees every wake. Game and real seconds are
  // sorted together without conversion.
  visitWakes([&](double seconds, bool real, auto what) {
    std::string name;
    // `what` is either a component or a plain text, depending on which part of visitWakes calls.
    if constexpr (std::is_same_v<decltype(what), const Component*>)
      name = eng::format("{} on '{}'", typeName(*what), what->object().name());
    else
      name = what;
    if (seconds < kNoWake)
      wakes.emplace_back(seconds, eng::format("{:.3f} s{}: {}", seconds, real ? "" : " of game time", name));
    return false;
  });
  std::sort(wakes.begin(), wakes.end());
  std::vector<std::string> lines;
  for (auto& w : wakes) lines.push_back(std::move(w.second));
  return lines;
}

// Calls `call` on each live component of `list` in order, and drops from the list those that turned out not
// to need it (their `skip` flag set) or died. Components added during the pass are reached in it.
template <class Call>
void World::runPass(std::vector<Component*>& list, bool Component::*skip, Call call) {
  // Packs the list in place while walking it: if B of A, B, C sets its flag, C moves to slot 1 and
  // the size becomes 2. Slots are read by index because a call may append to the list.
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c->dead_ || c->*skip) continue;
    call(c);
    // Tested again, as the call itself may have killed the component or set its flag.
    if (!c->dead_ && !(c->*skip)) list[kept++] = c;
  }
  list.resize(kept);
}

void World::runPendingStarts() {
  // Components created by a start() are started in the same pass; ones still disabled wait in the list
  // until something is enabled again.
  if (!startsPending_) return;
  // Cleared before the loop, so that a start() which enables something raises it again for the
  // next frame.
  startsPending_ = false;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c->started_ && c->enabledNow_ && !c->dead_) {
      // Set before the call, so the component counts as started while its own start() runs.
      c->started_ = true;
      c->start();
    }
  }
  std::erase_if(pendingStart_, [](const Component* c) { return c->started_ || c->dead_; });
}

void World::dispatchPointer() {
  auto deliver = [](SceneObject& o, bool down) {
    // Held as Refs in a separate list because a callback may add components or destroy the ones
    // still to be told.
    std::vector<Ref<Component>> targets;
    for (auto& c : o.components_) targets.emplace_back(c.get());
    for (auto& t : targets)
      if (Component* c = t.get(); c && c->isActiveAndEnabled()) down ? c->onPointerDown() : c->onPointerUp();
  };
  for (const PointerEvent& e : input_.pointerEvents()) {
    if (e.action == PointerAction::Down) {
      if (e.takenByUi || !mainCamera_) continue;
      Collider2D* hit = pointTest(mainCamera_->screenToWorld(e.at).xy());
      // Remembered so that the release goes to the object that got the press, wherever the pointer
      // is by then. A press on nothing clears it.
      pressed_ = hit;
      if (hit) deliver(hit->object(), true);
    } else if (e.action == PointerAction::Up || e.action == PointerAction::Cancel) {
      // A cancelled press is delivered as onPointerUp() too, so nothing stays pressed.
      if (Collider2D* c = pressed_.get()) deliver(c->object(), false);
      pressed_.reset();
    }
  }
}

// The lowest z wins; within 1e-6 of each other, the later created one does. At z 0 with orders 5
// and 9 it is 9, but one at z -1 beats both.
Collider2D* World::pointTest(Vec2 p) const {
  Collider2D* best = nullptr;
  float bestZ = 0;
  uint64_t bestOrder = 0;
  for (Collider2D* c : colliders_) {
    if (c->dead_ || !c->isActiveAndEnabled() || !c->contains(p)) continue;
    float z = c->object().position().z;
    uint64_t order = c->object().creationOrder();
    if (!best || z < bestZ - 1e-6f || (std::abs(z - bestZ) <= 1e-6f && order > bestOrder)) {
      best = c;
      bestZ = z;
      bestOrder = order;
    }
  }
  return best;
}

void World::endOfFrame() {
  for (size_t i = 0; i < delayed_.size();) {
    // The object went by another way before its time; its entry is simply dropped. After an erase
    // `i` stays, as the next entry has moved into its place.
    if (!delayed_[i].object) {
      delayed_.erase(delayed_.begin() + long(i));
    } else if (time_.time + 1e-6 >= delayed_[i].at) {
      SceneObject* o = delayed_[i].object.get();
      // Removed before destroy(), whose callbacks may add entries to delayed_.
      delayed_.erase(delayed_.begin() + long(i));
      destroy(*o);
    } else {
      ++i;
    }
  }
  freeDead();
  scheduler_.sweep();
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before the load, so a loadScene() made while the new scene is built is kept for the
    // end of the next frame.
    name.swap(pendingScene_);
    loadSceneNow(name);
  }
}

std::vector<std::string> World::describeLiveObjects() {
  std::vector<std::string> lines;
  // The database is not asked for one world only, so objects of another world that is still up can
  // be listed too.
  for (Identity* identity : ObjectDB::live()) {
    if (auto* object = dynamic_cast<SceneObject*>(identity))
      lines.push_back(eng::format("object '{}'", object->name()));
    else if (auto* component = dynamic_cast<Component*>(identity))
      lines.push_back(eng::format("component {} on '{}'", typeName(*component), component->object().name()));
  }
  return lines;
}

}  // namespace eng
