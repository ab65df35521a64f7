// The engine contract: frame order, waits, stopping, lifetimes, scene loads, the touch test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/world.h"

using namespace eng;

namespace {

// Drives a World by hand, frame by frame, and checks what code built on it may rely on: the order
// of callbacks, when waits end, who stops whom, and when handles empty. In the fixture, frame()
// steps the world by this length and then moves the input on. Probe components write their
// callbacks to a Journal, so a frame's order can be compared as a list of words. A routine runs
// its first step inside startRoutine, so the counts expected below are one for the start plus one
// for each frame.
constexpr float kFrame = 1.f / 60.f;

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  bool has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
  // Gives lines.size() when the entry is absent, so check has() before comparing positions.
  size_t index(const std::string& s) const {
    return size_t(std::find(lines.begin(), lines.end(), s) - lines.begin());
  }
};

// Records its lifecycle and the frame phases in which its routines resume.
class Probe : public Component {
 public:
  explicit Probe(Journal& j) : journal(j) {}
  // Held by reference and written to even from onDestroy, so a journal must be declared before the
  // world whose probes use it.
  Journal& journal;
  void awake() override { journal.add("awake"); }
  void onEnable() override { journal.add("enable"); }
  void start() override { journal.add("start"); }
  void update() override { journal.add("update"); }
  void lateUpdate() override { journal.add("late"); }
  void onDisable() override { journal.add("disable"); }
  void onDestroy() override { journal.add("destroy"); }
};

class WorldTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the world, whose destruction still writes to it
  World world;
  void frame(float dt = kFrame) {
    // The callback stands in for drawing, which puts "draw" in the journal between the late
    // updates and the end-of-frame waits.
    world.step(dt, input, [&] { journal.add("draw"); });
    // Moved on after the step, so a test presses first and then calls frame(), and that frame sees
    // the press.
    input.nextFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  Input input;
};

// The entry before the wait and the one after it show in which phase the routine went on; kind
// picks the wait.
Routine oneWait(Journal& j, int kind) {
  j.add("step1");
  switch (kind) {
    case 0: co_await NextFrame{}; break;
    // Even a wait of zero seconds gives up control: "step2" comes in the next frame, not within
    // startRoutine.
    case 1: co_await WaitSeconds{0.f}; break;
    case 2: co_await EndOfFrame{}; break;
  }
  j.add("step2");
}

}  // namespace

TEST_F(WorldTest, LifecycleRunsInOrder) {
  auto& obj = world.createObject("probe");
  obj.addComponent<Probe>(journal);
  // Both callbacks run inside addComponent; start is held back until the first frame.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"awake", "enable"}));
  frame();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"awake", "enable", "start", "update", "late", "draw"}));
  journal.lines.clear();
  obj.setActive(false);
  frame();
  world.destroy(obj);
  // An inactive object gets no update or late update, so its frame leaves only "draw". The destroy
  // callback runs within the destroy call, with no second "disable" before it.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"disable", "draw", "destroy"}));
}

TEST_F(WorldTest, WaitsResumeInTheirFramePhase) {
  struct Case {
    int kind;
    std::vector<std::string> expected;  // journal of the frame after the routine started during an update
  };
  const Case cases[] = {
      {0, {"update", "step2", "late", "draw"}},  // next frame: after updates, before late updates
      {1, {"update", "step2", "late", "draw"}},  // seconds: same phase
      {2, {"update", "late", "draw", "step2"}},  // end of frame: after drawing, in the same frame
  };
  for (const Case& c : cases) {
    Journal j;
    World w;
    auto& probe = w.createObject("p").addComponent<Probe>(j);
    Input in;
    w.step(kFrame, in, [&] { j.add("draw"); });
    // The first frame got awake, enable and start out of the way; from here the journal holds only
    // what the wait is measured by.
    j.lines.clear();
    probe.startRoutine(oneWait(j, c.kind));
    EXPECT_EQ(j.lines, std::vector<std::string>{"step1"}) << "the first step runs at once";
    j.lines.clear();
    w.step(kFrame, in, [&] { j.add("draw"); });
    std::vector<std::string> got = j.lines;
    std::erase(got, "enable");
    EXPECT_EQ(got, c.expected) << "wait kind " << c.kind;
  }
}

TEST_F(WorldTest, SecondsFollowTheTimeScale) {
  auto& probe = world.createObject("p").addComponent<Probe>(journal);
  bool done = false;
  // Captures nothing and takes the flag as a parameter on purpose: a coroutine keeps its
  // parameters in its own frame, while captures stay in the lambda object, which may be gone when
  // the routine resumes.
  auto wait = [](bool& flag) -> Routine {
    co_await WaitSeconds{0.5f};
    flag = true;
  };
  world.setTimeScale(0.5f);
  probe.startRoutine(wait(done));
  frames(59);  // 59 frames at half speed: 0.49 s of scaled time
  EXPECT_FALSE(done);
  // The sixtieth frame brings scaled time to 60 / 120 = 0.5 s, and the wait ends in that very
  // frame.
  frames(1);
  EXPECT_TRUE(done);

  bool unscaled = false;
  auto waitUnscaled = [](bool& flag) -> Routine {
    co_await WaitUnscaledSeconds{0.25f};
    flag = true;
  };
  world.setTimeScale(0.f);
  probe.startRoutine(waitUnscaled(unscaled));
  // 15 frames of 1/60 s are 0.25 s of real time, just the length of the wait.
  frames(15);
  EXPECT_TRUE(unscaled) << "unscaled waits run while the time scale is 0";
}

TEST_F(WorldTest, SecondsWaitTakesTheExpectedFrames) {
  auto& probe = world.createObject("p").addComponent<Probe>(journal);
  int frameSeen = 0;
  auto wait = [](World& w, int& seen) -> Routine {
    co_await WaitSeconds{0.2f};
    seen = int(w.time().frame);
  };
  // Makes the routine start after frame 1, hence the 1 in the expected number.
  frame();
  probe.startRoutine(wait(world, frameSeen));
  // More frames than the wait needs, so the check rests on the frame number the routine noted and
  // not on when the loop stops.
  frames(20);
  EXPECT_EQ(frameSeen, 1 + 12) << "0.2 s at 60 frames a second is 12 frames";
}

TEST_F(WorldTest, StopByNameStopsOnlyThatRoutine) {
  auto& probe = world.createObject("p").addComponent<Probe>(journal);
  int a = 0, b = 0;
  auto counter = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  probe.startRoutine(counter(a), "CountTo");
  probe.startRoutine(counter(b), "Other");
  frames(3);
  probe.stopRoutine("CountTo");
  frames(3);
  // One count at the start and one in each of the 3 frames before the stop make 4; the other
  // routine ran through all 6 frames and has 7.
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 7);
}

TEST_F(WorldTest, RoutinesDieWithTheirObject) {
  // Its destructor raises the flag, which shows when the routine's frame, with its locals, is
  // destroyed.
  struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
  };
  bool cleaned = false, reachedEnd = false;
  auto guarded = [](bool& clean, bool& end) -> Routine {
    Guard g{&clean};
    co_await WaitSeconds{10.f};
    end = true;
  };
  auto& obj = world.createObject("p");
  auto& probe = obj.addComponent<Probe>(journal);
  probe.startRoutine(guarded(cleaned, reachedEnd));
  frame();
  world.destroy(obj);
  // Checked with no frame in between: the cleanup happens within destroy, not at the end of a
  // frame.
  EXPECT_TRUE(cleaned) << "a stopped routine's locals are destroyed";
  frames(2);
  EXPECT_FALSE(reachedEnd);
  EXPECT_EQ(world.scheduler().count(), 0u);
}

TEST_F(WorldTest, RoutineMayDestroyItsOwnObject) {
  bool after = false;
  auto selfDestroy = [](World& w, SceneObject& o, bool& afterFlag) -> Routine {
    co_await NextFrame{};
    w.destroy(o);
    // Still running on the stack: the object's memory is valid until the end of the frame.
    co_await NextFrame{};
    // Must not be reached: the step that destroyed the object runs on to its next wait, and the
    // routine is not resumed from there.
    afterFlag = true;
  };
  auto& obj = world.createObject("p");
  // After the frames below, obj refers to freed memory, so the test asks this handle instead.
  Ref<SceneObject> handle(obj);
  auto& probe = obj.addComponent<Probe>(journal);
  probe.startRoutine(selfDestroy(world, obj, after));
  frames(3);
  EXPECT_FALSE(after);
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.scheduler().count(), 0u);
}

TEST_F(WorldTest, DeactivationStopsRoutines) {
  auto& obj = world.createObject("p");
  auto& probe = obj.addComponent<Probe>(journal);
  int n = 0;
  auto counter = [](int& c) -> Routine {
    for (;;) {
      ++c;
      co_await NextFrame{};
    }
  };
  probe.startRoutine(counter(n));
  obj.setActive(false);
  frames(3);
  // The single count is the first step, made inside startRoutine; the three frames after the
  // deactivation add none.
  EXPECT_EQ(n, 1);
}

TEST_F(WorldTest, AwaitingARoutineAndStoppingTheParentStopsTheChild) {
  auto& probe = world.createObject("p").addComponent<Probe>(journal);
  int childTicks = 0;
  bool parentDone = false;
  auto child = [](int& ticks) -> Routine {
    for (int i = 0; i < 3; ++i) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  // This one does capture, to reach child and childTicks. That works because the lambda is a named
  // local that outlives each routine started from it; a temporary lambda would not.
  auto parent = [&](bool& done) -> Routine {
    co_await child(childTicks);
    done = true;
  };
  probe.startRoutine(parent(parentDone), "parent");
  // The child counts at the start and in frames 1 and 2, then ends in frame 3; the fourth frame
  // leaves the parent time to go on.
  frames(4);
  EXPECT_EQ(childTicks, 3);
  EXPECT_TRUE(parentDone);

  childTicks = 0;
  parentDone = false;
  probe.startRoutine(parent(parentDone), "parent");
  frames(1);
  probe.stopRoutine("parent");
  frames(4);
  // One count at the start and one in the single frame before the stop; the four frames after it
  // add nothing.
  EXPECT_EQ(childTicks, 2) << "the awaited child stops with its parent";
  EXPECT_FALSE(parentDone);
}

namespace {
// A component with a routine of its own that others await.
class Ticker : public Component {
 public:
  int ticks = 0;
  // Never returns by itself, so a routine awaiting it goes on only if this one is stopped from
  // outside.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};
}  // namespace

TEST_F(WorldTest, AnAwaitedMemberRoutineBelongsToItsOwnComponent) {
  auto& awaiting = world.createObject("waits").addComponent<Probe>(journal);
  auto& tickerObject = world.createObject("ticker");
  Ref<Ticker> ticker = tickerObject.addComponent<Ticker>();
  bool resumed = false;
  auto wait = [](Ticker& t, bool& done) -> Routine {
    co_await t.Tick();
    done = true;
  };
  awaiting.startRoutine(wait(*ticker, resumed), "wait");
  frames(2);
  // One tick at the start and one in each of two frames.
  ASSERT_EQ(ticker->ticks, 3);

  // Only the ticker's object goes; the awaiting routine belongs to a component on another object
  // and must survive this.
  world.destroy(tickerObject);
  frames(2);
  EXPECT_TRUE(resumed) << "the member routine ended with its component; the routine awaiting it goes on";
  EXPECT_EQ(world.scheduler().count(), 0u);

  // Stopping the awaiting routine still stops the one it awaits.
  auto& again = world.createObject("ticker2").addComponent<Ticker>();
  resumed = false;
  awaiting.startRoutine(wait(again, resumed), "wait");
  awaiting.stopRoutine("wait");
  frames(2);
  // Only the first step ran. Unlike above, the awaiting routine was itself stopped, so it must not
  // go on either.
  EXPECT_EQ(again.ticks, 1);
  EXPECT_FALSE(resumed);
}

// The list of live objects is asked of the class, not of one world, so it can still be read after
// the world has ended. Stray is owned by the test and declared outside the block, which lets it
// outlive the world it was made with. The count of 3 also needs every earlier world in the process
// to have left nothing behind.
TEST(WorldExit, OnlyWhatNoWorldHoldsIsAliveAfterItsWorld) {
  std::unique_ptr<SceneObject> stray;
  {
    World world;
    world.createObject("Held").addComponent<Ticker>();
    stray = std::make_unique<SceneObject>(world, "Stray");
    EXPECT_EQ(World::describeLiveObjects().size(), 3u) << "Held, its Ticker and Stray";
  }
  EXPECT_EQ(World::describeLiveObjects(), std::vector<std::string>{"object 'Stray'"});
  stray.reset();
  EXPECT_TRUE(World::describeLiveObjects().empty());
}

TEST(WorldExit, AWorldAskedToReportLogsWhatItHoldsAndWhatWaits) {
  // Opened before the world and read after it, since the lines looked for are written while the
  // world ends.
  LogCapture log;
  {
    World world;
    world.reportAtExit();
    auto& ticker = world.createObject("Held").addComponent<Ticker>();
    ticker.startRoutine(ticker.Tick(), "Tick");
  }
  EXPECT_TRUE(log.contains("At exit the world holds 1 objects under 1 roots"));
  EXPECT_TRUE(log.contains("At exit a routine waits: Tick"));
  EXPECT_FALSE(log.contains("Alive after its world ended"));
}

TEST_F(WorldTest, HandlesTestEmptyAfterDestroy) {
  auto& obj = world.createObject("p");
  auto& probe = obj.addComponent<Probe>(journal);
  Ref<SceneObject> objRef(obj);
  Ref<Probe> probeRef(probe);
  auto& child = world.createObject("child", &obj);
  Ref<SceneObject> childRef(child);
  EXPECT_TRUE(objRef && probeRef && childRef);
  // The handles empty at once, in the same frame, although the memory is freed only later.
  world.destroy(obj);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(childRef) << "children die with their parent";
  EXPECT_EQ(world.find("p"), nullptr);
  frame();
  EXPECT_FALSE(objRef) << "the freed slot is not mistaken for a new object";
  // A new object could take over the freed slot; the old handle must stay empty and not begin to
  // point at it.
  auto& other = world.createObject("q");
  EXPECT_FALSE(objRef);
  EXPECT_TRUE(Ref<SceneObject>(other));
}

TEST_F(WorldTest, DelayedDestroyIsATimerOnTheWorld) {
  auto& obj = world.createObject("fx");
  Ref<SceneObject> ref(obj);
  world.destroy(obj, 0.5f);
  // 29 frames are 0.483 s, just short of the delay. The two frames after them reach 0.517 s, which
  // keeps the check clear of rounding at exactly 30.
  frames(29);
  EXPECT_TRUE(ref);
  frames(2);
  EXPECT_FALSE(ref);
}

namespace {
// A component meant to exist once. Both statics are shared by every world and test in the process,
// so a test has to reset the handle before relying on which instance came first.
class Service : public Component {
 public:
  static inline Ref<Service> instance;
  static inline int wakes = 0;
  int id = 0;
  void awake() override {
    ++wakes;
    // The first instance is kept across scene loads; a later copy finds the handle taken and
    // removes itself.
    keepFirstInstance(*this, instance);
  }
};
}  // namespace

TEST_F(WorldTest, SurvivorsCrossSceneLoadsAndTheFirstInstanceLives) {
  Service::instance.reset();
  int built = 0;
  world.registerScene("A", [&](World& w) {
    ++built;
    w.createObject("scenery");
    // awake has already run inside addComponent, so in a later scene this number goes to a copy
    // that is on its way out. The survivor keeps 1, which is how the checks below tell them apart.
    w.createObject("services").addComponent<Service>().id = built;
  });
  world.registerScene("B", [&](World& w) {
    ++built;
    w.createObject("scenery");
    w.createObject("services").addComponent<Service>().id = built;
  });
  world.loadSceneNow("A");
  frame();
  ASSERT_TRUE(Service::instance);
  EXPECT_EQ(Service::instance->id, 1);
  // The result says whether the scene is known; the frame after the call lets the change take
  // place before the name is checked.
  EXPECT_TRUE(world.loadScene("B"));
  frame();
  EXPECT_EQ(world.sceneName(), "B");
  ASSERT_TRUE(Service::instance);
  EXPECT_EQ(Service::instance->id, 1) << "the later copy deleted itself";
  EXPECT_TRUE(world.loadScene("A"));
  frame();
  EXPECT_EQ(Service::instance->id, 1);
  int serviceObjects = 0;
  // Destroyed objects can still be among the roots, so the dead are left out of the count.
  for (auto& r : world.roots())
    if (r->name() == "services" && !r->isDead()) ++serviceObjects;
  EXPECT_EQ(serviceObjects, 1);
  EXPECT_EQ(world.find("scenery") != nullptr, true);
  EXPECT_FALSE(world.loadScene("Nowhere"));
  frame();
  EXPECT_EQ(world.sceneName(), "A") << "an unknown scene is refused and the player stays";
}

TEST_F(WorldTest, PointTestPicksTheFrontMostEnabledCollider) {
  world.createObject("camera").addComponent<Camera>();
  auto& back = world.createObject("back");
  back.localPosition = {0, 0, 1};
  Collider2D::box(back, {2, 2});
  auto& front = world.createObject("front");
  // A smaller z is nearer to the viewer, so this box lies in front of the two shapes at z = 1.
  front.localPosition = {0, 0, -1};
  auto& frontCollider = Collider2D::box(front, {2, 2});
  auto& later = world.createObject("later");
  later.localPosition = {0, 0, 1};
  Collider2D::circle(later, 1.f);

  EXPECT_EQ(&world.pointTest({0.2f, 0.2f})->object(), &front);
  frontCollider.setEnabled(false);
  EXPECT_EQ(&world.pointTest({0.2f, 0.2f})->object(), &later) << "same depth: the later created wins";
  // 0.95² + 0.95² = 1.805 is more than the circle's radius squared, 1, while the box reaches 1
  // unit to each side and still holds the point.
  EXPECT_EQ(&world.pointTest({0.95f, 0.95f})->object(), &back) << "outside the circle";
  EXPECT_EQ(world.pointTest({5, 5}), nullptr);
}

namespace {
class Pressable : public Component {
 public:
  int downs = 0, ups = 0;
  void onPointerDown() override { ++downs; }
  void onPointerUp() override { ++ups; }
};
}  // namespace

TEST_F(WorldTest, PressAndReleaseGoToTheColliderPressed) {
  world.createObject("camera").addComponent<Camera>();  // 10 units tall on 800 px: 80 px a unit
  auto& button = world.createObject("button");
  Collider2D::box(button, {1, 1});
  auto& p = button.addComponent<Pressable>();
  input.press({240, 400});
  frame();
  // The button is only 80 px wide, so this point is far off it; the release still goes to the
  // collider that took the press, which keeps downs and ups paired.
  input.release({10, 10});  // released far away
  frame();
  EXPECT_EQ(p.downs, 1);
  EXPECT_EQ(p.ups, 1);

  // Two quick taps between two frames: each press and release arrives, in order.
  for (int tap = 0; tap < 2; ++tap) {
    input.press({240, 400});
    input.release();
  }
  frame();
  // The earlier press plus the two taps. Had the input kept only its latest state, the taps would
  // have merged or vanished, as the button is up again before the frame begins.
  EXPECT_EQ(p.downs, 3);
  EXPECT_EQ(p.ups, 3);
}

TEST_F(WorldTest, InstantiateKeepsTheTemplateOffsetAndAwakesTheWholeTree) {
  struct NeedsSibling : Component {
    bool sawChild = false;
    // The child is created after this component is added, so it is found only if instantiate holds
    // awake back until the whole tree is built.
    void awake() override { sawChild = object().findChild("part") != nullptr; }
  };
  World::Template make = [](World& w) -> SceneObject& {
    auto& root = w.createObject("piece");
    root.localPosition = {0.5f, -0.5f, 0};
    root.addComponent<NeedsSibling>();
    w.createObject("part", &root);
    return root;
  };
  auto& parent = world.createObject("layer");
  parent.localPosition = {10, 10, 0};
  auto& piece = world.instantiate(make, &parent);
  // Adds to the offset set by the template instead of replacing it. On each axis the sums are 10 +
  // 0.5 + 2 = 12.5 and 10 - 0.5 + 3 = 12.5; a lost offset would give 12 and 13.
  piece.localPosition = piece.localPosition + Vec3{2, 3, 0};
  EXPECT_TRUE(piece.getComponent<NeedsSibling>()->sawChild);
  EXPECT_EQ(piece.position(), (Vec3{12.5f, 12.5f, 0}));
}

TEST_F(WorldTest, ASceneLoadRunsAtFullSpeed) {
  auto& probe = world.createObject("p").addComponent<Probe>(journal);
  (void)probe;
  bool ran = false;
  world.registerScene("Paused", [](World& w) { w.setTimeScale(0); });
  world.registerScene("Next", [&](World& w) {
    auto& holder = w.createObject("holder").addComponent<Probe>(journal);
    // The lambda is a temporary, gone at the end of the statement, so the flag has to be a
    // parameter and not a capture.
    holder.startRoutine([](bool& flag) -> Routine {
      co_await WaitSeconds{0.1f};
      flag = true;
    }(ran));
  });
  world.loadSceneNow("Paused");
  frame();
  ASSERT_EQ(world.time().timeScale, 0.f);
  ASSERT_TRUE(world.loadScene("Next"));
  frame();
  EXPECT_EQ(world.time().timeScale, 1.f) << "a scene entered from a stopped one starts at full speed";
  // 10 frames are 0.167 s, more than the 0.1 s wait, but only at full speed; with the scale still
  // 0 the wait would not end.
  frames(10);
  EXPECT_TRUE(ran) << "its routines run";
}
