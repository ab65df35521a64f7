// When the world needs its next frame if nothing happens: what the window sleeps by. Each kind of work asks
// for its own moment; time slept through reaches countdowns whole and makes nothing start with a leap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/tween.h"
#include "engine/world.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.f / 60.f;

// An update whose own work comes `wake` seconds from now (real seconds if `real`).
class Waiter : public Component {
 public:
  double wake = kNoWake;
  bool real = false;
  std::vector<float> deltas;  // seen by each update
  void update() override { deltas.push_back(world().time().delta); }
  double wakeAfter() const override { return wake; }
  bool wakesOnRealTime() const override { return real; }
};

// An update and no word on when it has work: asked for every frame.
class Poller : public Component {
 public:
  void update() override {}
};

Routine waitSeconds(float s) { co_await WaitSeconds{s}; }
Routine waitUnscaled(float s) { co_await WaitUnscaledSeconds{s}; }
Routine everyFrame(double quiet) {
  for (;;) co_await NextFrame{quiet};
}
Routine untilNever() { co_await WaitUntil{[] { return false; }}; }
// Started after the routine awaiting it, it runs after it in a frame: when it ends, the other goes on only in
// the frame after.
Routine endsNextFrame() { co_await NextFrame{}; }
Routine awaitsOneEndingNextFrame() { co_await endsNextFrame(); }
Routine awaitsOneWaiting(float s) { co_await waitSeconds(s); }

Waiter& waiter(World& w, double wake = kNoWake) {
  auto& c = w.createObject("waiter").addComponent<Waiter>();
  c.wake = wake;
  return c;
}

Clip slide() {
  Clip clip{"slide", 1.f, false, {}, {}};
  clip.curves.push_back({"", AnimProperty::PosX, {{0, 0}, {1, 10}}});
  return clip;
}

// A looping idle: a hop in its first 0.5 s, still for the rest of its 3 s, and an event at 2 s.
Clip hopThenRest() {
  Clip clip{"hop", 3.f, true, {}, {}};
  clip.curves.push_back({"", AnimProperty::PosY, {{0, 0}, {0.25f, 1}, {0.5f, 0}, {3, 0}}, Ease::InOut});
  clip.curves.push_back({"", AnimProperty::Enabled, {{0, 1}, {2.5f, 1}}});
  clip.events.push_back({2.f, [] {}});
  return clip;
}

Animation& playedFor(World& w, Clip clip, float seconds, float speed = 1) {
  auto& a = w.createObject("o").addComponent<Animation>();
  std::string name = clip.name;
  a.addClip(std::move(clip));
  a.play(name, speed);
  for (float t = 0; t < seconds - 1e-4f; t += kFrame) w.step(kFrame, *std::make_unique<Input>());
  return a;
}

// What is set up one frame in is asked about one frame later: waits begun then are a frame nearer.
constexpr double lessAFrame(double s) { return s - kFrame; }

struct IdleCase {
  const char* what;
  std::function<void(World&, Input&)> setUp;
  double expected;  // real seconds
};

}  // namespace

TEST(IdleTime, EachKindOfWorkAsksForItsMoment) {
  const std::vector<IdleCase> cases = {
      {"nothing at all", [](World&, Input&) {}, kNoWake},
      {"a routine waiting 2 s", [](World& w, Input&) { waiter(w).startRoutine(waitSeconds(2)); }, lessAFrame(2)},
      {"the same at half speed",
       [](World& w, Input&) {
         w.setTimeScale(0.5f);
         waiter(w).startRoutine(waitSeconds(2));
       },
       // One frame at half speed went by: 2 - kFrame / 2 of game time, at half speed.
       (2 - kFrame / 2.0) * 2},
      {"a wait on game time while the time scale is 0",
       [](World& w, Input&) {
         w.setTimeScale(0);
         waiter(w).startRoutine(waitSeconds(1));
       },
       kNoWake},
      {"a wait on real time while the time scale is 0",
       [](World& w, Input&) {
         w.setTimeScale(0);
         waiter(w).startRoutine(waitUnscaled(1.5f));
       },
       lessAFrame(1.5)},
      {"a routine at work every frame", [](World& w, Input&) { waiter(w).startRoutine(everyFrame(0)); }, 0},
      {"a routine run every frame that only counts 3 s",
       [](World& w, Input&) { waiter(w).startRoutine(everyFrame(3)); }, 3},
      {"a routine waiting on a condition", [](World& w, Input&) { waiter(w).startRoutine(untilNever()); }, 0},
      {"a routine awaiting one that waits 2 s", [](World& w, Input&) { waiter(w).startRoutine(awaitsOneWaiting(2)); },
       lessAFrame(2)},
      {"a routine whose awaited one has just ended",
       [](World& w, Input&) { waiter(w).startRoutine(awaitsOneEndingNextFrame()); }, 0},
      {"an update that says nothing", [](World& w, Input&) { w.createObject("o").addComponent<Poller>(); }, 0},
      {"the same while the time scale is 0",
       [](World& w, Input&) {
         w.setTimeScale(0);
         w.createObject("o").addComponent<Poller>();
       },
       0},
      {"an update with 1.25 s left on its countdown", [](World& w, Input&) { waiter(w, 1.25); }, 1.25},
      {"an update counting real time while the time scale is 0",
       [](World& w, Input&) {
         w.setTimeScale(0);
         waiter(w, 0.75).real = true;
       },
       0.75},
      {"an update waiting for input", [](World& w, Input&) { waiter(w); }, kNoWake},
      {"a disabled update is not asked",
       [](World& w, Input&) { w.createObject("o").addComponent<Poller>().setEnabled(false); }, kNoWake},
      {"an inactive object is not asked",
       [](World& w, Input&) {
         auto& o = w.createObject("o");
         o.addComponent<Poller>();
         o.setActive(false);
       },
       kNoWake},
      {"a clip playing",
       [](World& w, Input&) {
         auto& a = w.createObject("o").addComponent<Animation>();
         a.addClip(slide());
         a.play("slide");
       },
       0},
      {"a clip stopped", [](World& w, Input&) { w.createObject("o").addComponent<Animation>().addClip(slide()); },
       kNoWake},
      {"a clip on its hop", [](World& w, Input&) { playedFor(w, hopThenRest(), 0.3f); }, 0},
      {"a clip resting until its event", [](World& w, Input&) { playedFor(w, hopThenRest(), 1); },
       lessAFrame(1)},
      {"a clip resting until its loop starts again", [](World& w, Input&) { playedFor(w, hopThenRest(), 2.1f); },
       lessAFrame(0.9)},
      {"a clip resting until its next move",
       [](World& w, Input&) {
         Clip wait{"wait", 4.f, false, {}, {}};
         wait.curves.push_back({"", AnimProperty::ScaleX, {{0, 1}, {1, 1}, {1.5f, 2}, {4, 2}}});
         playedFor(w, std::move(wait), 0.2f);
       },
       lessAFrame(0.8)},
      {"a rest played at double speed", [](World& w, Input&) { playedFor(w, hopThenRest(), 0.5f, 2); },
       lessAFrame(0.5)},
      {"a clip played backwards", [](World& w, Input&) { playedFor(w, hopThenRest(), 0.1f, -1); }, 0},
      {"a tween", [](World& w, Input&) { Tween::moveLocal(w.createObject("o"), {5, 0, 0}, 1.f); }, 0},
      {"a held press", [](World&, Input& in) { in.press({10, 10}); }, 0},
      {"a destruction in 3 s", [](World& w, Input&) { w.destroy(w.createObject("o"), 3.f); }, lessAFrame(3)},
      {"a frame hook that says nothing", [](World& w, Input&) { w.addFrameHook([] {}); }, 0},
      {"a frame hook with work in 0.7 s", [](World& w, Input&) { w.addFrameHook([] {}, [] { return 0.7; }); },
       0.7},
      {"the earliest of several",
       [](World& w, Input&) {
         waiter(w, 2);
         waiter(w, 0.5);
         w.destroy(w.createObject("o"), 1.f);
       },
       0.5},
  };
  for (const IdleCase& c : cases) {
    World world;
    Input input;
    world.step(kFrame, input);
    input.nextFrame();
    c.setUp(world, input);
    world.step(kFrame, input);  // what was added starts
    if (c.expected == kNoWake || c.expected == 0)
      EXPECT_EQ(world.idleTime(), c.expected) << c.what;
    else
      EXPECT_NEAR(world.idleTime(), c.expected, 1e-4) << c.what;
  }
}

TEST(IdleTime, WhatAsksForFramesIsNamedEarliestFirst) {
  World world;
  Input input;
  waiter(world, 2).object().setName("later");
  world.createObject("busy").addComponent<Poller>();
  world.step(kFrame, input);
  std::vector<std::string> lines = world.describeWakes();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Poller on 'busy'"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Waiter on 'later'"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("2.000 s of game time"), std::string::npos) << lines[1];
}

// The window sleeps to just before what is due and gives the world the time slept in one frame of its own:
// countdowns see it whole, past the usual clamp; what comes due then runs in a frame of the usual length, so
// an animation it starts does not begin with a leap; the smoothed delta does not take in the sleep.
TEST(IdleTime, TimeSleptThroughReachesCountdownsWholeAndStartsNothingEarly) {
  World world;
  Input input;
  Waiter& counter = waiter(world, 5);
  auto& animated = world.createObject("animated").addComponent<Animation>();
  animated.addClip(slide());
  auto playLater = [](Animation& a) -> Routine {
    co_await WaitSeconds{5};
    a.play("slide");
  };
  animated.startRoutine(playLater(animated));
  for (int i = 0; i < 3; ++i) world.step(kFrame, input);
  const float smooth = world.time().smoothDelta;
  const double idle = world.idleTime();
  ASSERT_NEAR(idle, 5 - 3 * kFrame, 1e-4) << "the routine began before the first frame";

  world.stepSlept(idle - kFrame, input);
  EXPECT_NEAR(counter.deltas.back(), idle - kFrame, 1e-4) << "the whole time slept, past the 1/3 s clamp";
  EXPECT_FALSE(animated.isPlaying()) << "nothing is due in the slept frame";
  EXPECT_FLOAT_EQ(world.time().smoothDelta, smooth);
  EXPECT_NEAR(world.time().time, 5 - kFrame, 1e-4);

  world.step(kFrame, input);
  ASSERT_TRUE(animated.isPlaying());
  EXPECT_NEAR(animated.clipTime(), kFrame, 1e-4) << "started in a frame of the usual length";
  EXPECT_EQ(world.idleTime(), 0) << "and now it moves: every frame";
}
