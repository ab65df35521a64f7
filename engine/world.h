#pragma once
// The world: every object of the loaded scene and of the surviving ones, the frame order, time, input,
// scene loading and deferred freeing.
//
// Frame order: input sampled -> frame hooks (HTTP poll, UI input) -> collider press/release events ->
// pending starts -> updates -> routines whose wait has come (next frame, seconds, condition) ->
// animations and tweens (Component::animate) -> late updates -> drawing -> end-of-frame routines ->
// dead objects freed, due delayed destructions, a requested scene load.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/frame_time.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"

namespace eng {

class Camera;
class Collider2D;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();

  const FrameTime& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  const Input& input() const { return input_; }
  Scheduler& scheduler() { return scheduler_; }

  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }
  Camera* mainCamera() const;
  void setMainCamera(Camera* camera);

  // Objects
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  using Template = std::function<SceneObject&(World&)>;
  // Builds a fresh tree from the template and puts it under `parent`, keeping the template's own local
  // position as an offset. Awake runs once the whole tree exists.
  SceneObject& instantiate(const Template& make, SceneObject* parent = nullptr);
  void destroy(SceneObject& object);                     // dead now, freed at the end of the frame
  void destroy(SceneObject& object, float delaySeconds);  // a timer on the world, in scaled time
  SceneObject* find(std::string_view name) const;        // first active object with that name
  template <class T>
  T* findComponent() const;
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  size_t objectCount() const;

  // While construction is open, awake and onEnable wait until it closes (so a tree is complete first).
  void beginConstruction() { ++constructing_; }
  void endConstruction();

  // Scenes
  using SceneBuilder = std::function<void(World&)>;
  void registerScene(std::string name, SceneBuilder build);
  bool hasScene(std::string_view name) const;
  // Applied at the end of this frame; unknown names are refused. A load sets the time scale back to 1.
  bool loadScene(std::string_view name);
  void loadSceneNow(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }
  uint64_t sceneLoads() const { return sceneLoads_; }  // counts every scene loaded

  // One frame with the given raw delta (seconds) and input; `draw` runs at the drawing step.
  void step(float rawDelta, const Input& input, const std::function<void()>& draw = {});
  // One frame for time the window slept through while nothing was due (see idleTime): the clocks move on by
  // the whole `seconds`, unclamped, so that countdowns see the time go by; nothing is drawn and the
  // smoothed delta is left as it was. The frame after it runs with the usual delta.
  void stepSlept(double seconds, const Input& input);

  // Real seconds the world can go without a frame if no input comes: 0 when something moves or waits for
  // the next frame (an animation, a tween, a held press, a routine polling each frame, a start or a scene
  // load pending), else the time to the earliest routine wait, countdown, delayed destruction or frame hook
  // that has work; kNoWake when nothing is due at all.
  double idleTime() const;
  // Nothing due for `seconds` (within rounding): a moment for work that no frame should wait on.
  bool stillFor(double seconds) const { return idleTime() >= seconds - 1e-6; }
  // The still moment housekeeping waits for (folding the store's log, moving a full file aside): longer than a
  // frame, so a screen that moves never has one.
  static constexpr double kStillMoment = 0.02;
  // What asks for frames, one line each, earliest first: to see why a screen does not sleep.
  std::vector<std::string> describeWakes() const;

  // Called every frame right after input is sampled (in the order added). `wake` tells in real seconds when
  // the hook next has work without input (see idleTime); without one it is asked for every frame.
  void addFrameHook(std::function<void()> hook, std::function<double()> wake = {}) {
    frameHooks_.push_back({std::move(hook), std::move(wake)});
  }

  // The front-most enabled collider under a world point (nearest to the camera, then the later created).
  Collider2D* pointTest(Vec2 worldPoint) const;

  // The UI takes a press (the Down event at this index of the frame's pointer events) that lands on one
  // of its elements: colliders and the board leave that press alone.
  void takePressForUi(size_t pointerEvent) { input_.takeByUi(pointerEvent); }
  void takeWheelForUi() { input_.wheel = {}; }

  // Quit requested by the game; the loop ends after this frame.
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Debug: the names of the live objects.
  std::vector<std::string> describeObjects() const;
  // Every scene object and component alive in the process, whichever world holds it (none should once
  // every world is gone): "object 'Timer'", "component GameController on 'GameController'".
  static std::vector<std::string> describeLiveObjects();
  // When this world is destroyed it logs what it still holds (its objects, its waiting routines) and then
  // whatever outlives it. Debug builds of the game turn it on.
  void reportAtExit() { reportAtExit_ = true; }

 private:
  friend class SceneObject;
  friend class Component;
  void registerComponent(Component* c);
  void refreshActivation(SceneObject& object);
  void markDead(SceneObject& object);
  void runPendingStarts();
  void dispatchPointer();
  void endOfFrame();
  void freeDead();
  void advanceClock(float delta, double rawDelta, bool smooth);
  void runFrame(const Input& input, const std::function<void()>& draw);
  template <class Visit>
  void visitWakes(Visit&& visit) const;
  template <class F>
  void forEachLive(F&& f);
  void logWhatIsLeft() const;
  template <class Call>
  static void runPass(std::vector<Component*>& list, bool Component::*skip, Call call);

  FrameTime time_;
  Input input_;
  Scheduler scheduler_;
  Vec2 screenSize_{480, 800};
  Ref<Camera> mainCamera_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // creation order; dead ones dropped at the end of the frame
  // The same, less those that turned out not to need the call: most components have no update at all.
  std::vector<Component*> updaters_, animators_, lateUpdaters_;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingStart_;  // not started yet
  std::vector<Collider2D*> colliders_;
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayed_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  uint64_t sceneLoads_ = 0;
  std::string pendingScene_;
  struct FrameHook {
    std::function<void()> run;
    std::function<double()> wake;
  };
  std::deque<FrameHook> frameHooks_;  // a hook may add one: the others stay where they are
  Ref<Collider2D> pressed_;
  int constructing_ = 0;
  bool anyDead_ = false;
  bool quit_ = false;
  bool reportAtExit_ = false;
  bool startsPending_ = false;  // a component may be waiting for its start()
  uint64_t nextOrder_ = 1;
  World* previous_ = nullptr;
};

template <class T>
T* World::findComponent() const {
  for (Component* c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && t->alive() && t->object().activeInHierarchy()) return t;
  return nullptr;
}

// The "first instance lives, a later copy deletes itself" rule of the surviving services.
// Call from awake(): returns false when this copy was destroyed.
template <class T>
bool keepFirstInstance(T& self, Ref<T>& instance) {
  if (!instance) {
    instance = &self;
    self.object().dontDestroyOnLoad();
    return true;
  }
  if (instance.get() == &self) return true;
  self.world().destroy(self.object());
  return false;
}

}  // namespace eng
