// Clips on a headless world: curve values, exact end states, events, backwards and looping play, the
// Enabled flag, child paths and alpha targets, events that destroy their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace eng;

namespace {

// Drives one Animation by stepping a World by hand, so that the clip time at each check is known.
// A test adds clips built with curve() and record(), plays one and calls frames(), and
// world.step() then writes the curve values and runs the events. Results are read back from the
// object's transform, the Animation's own state and the fired list. Steps of a binary fraction
// such as 0.25 s add up exactly, while steps of kFrame bring float rounding into the test.
constexpr float kFrame = 1.f / 60.f;

// The path is a chain of child indices separated by slashes, counted from the animated object; an
// empty one means the object itself. Path and ease come last because many curves need neither.
Curve curve(AnimProperty property, std::vector<Keyframe> keys, std::string path = "", Ease ease = Ease::Linear) {
  return Curve{std::move(path), property, std::move(keys), ease};
}

class AnimationTest : public ::testing::Test {
 protected:
  World world;
  Input input;
  // The world owns the object and its component, so both references are good only while the object
  // lives. A test that destroys it has to watch it through a Ref instead.
  SceneObject& obj = world.createObject("animated");
  Animation& anim = obj.addComponent<Animation>();

  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt, input);
  }
  // Records the frame in which each named event fires.
  std::vector<std::pair<std::string, uint64_t>> fired;
  // The name is copied into the callback, but the list and the world are held by reference, so the
  // event must not run after the fixture is gone. The frame number is read when the event fires;
  // the first step after the world is built counts as frame 1.
  AnimEvent record(float time, std::string name) {
    return {time, [&log = fired, &w = world, name] { log.emplace_back(name, w.time().frame); }};
  }
  int firedCount(const std::string& name) const {
    int n = 0;
    for (auto& [which, frame] : fired) n += which == name;
    return n;
  }
};

// The x and y curves have different key times, so each property must find its own pair of keys at
// the same clip time.
TEST_F(AnimationTest, CurvesHoldInterpolateAndEndExactly) {
  // Keys inside the clip: before the first key its value holds, after the last the last value holds.
  anim.addClip({"slide", 1.f, false,
                {curve(AnimProperty::PosX, {{0.25f, 2.f}, {0.75f, 12.f}}),
                 curve(AnimProperty::PosY, {{0.f, 1.f}, {0.5f, 3.f}, {1.f, -7.f}})}});
  ASSERT_TRUE(anim.play("slide"));
  struct Step {
    float x, y;
    bool playing;
  };
  // At 0.375 s x is a quarter of the way from 2 to 12, which gives 4.5, and y is three quarters of
  // the way from 1 to 3, which gives 2.5.
  const Step expected[] = {
      {2.f, 1.5f, true},    // 0.125: before the first x key
      {2.f, 2.f, true},     // 0.25
      {4.5f, 2.5f, true},   // 0.375
      {7.f, 3.f, true},     // 0.5: the middle key of y
      {12.f, -7.f, false},  // 1.0: the end, exactly, and stopped
  };
  // Steps of 0.125 s before each check; the last four go from 0.5 s to the end at 1.0 s.
  const int framesBefore[] = {1, 1, 1, 1, 4};
  for (size_t i = 0; i < std::size(expected); ++i) {
    frames(framesBefore[i], 0.125f);
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(obj.localPosition.x, expected[i].x);
    EXPECT_FLOAT_EQ(obj.localPosition.y, expected[i].y);
    EXPECT_EQ(anim.isPlaying("slide"), expected[i].playing);
  }
  // EXPECT_FLOAT_EQ tolerates a few units of rounding. These two checks do not: the end must be
  // the last key's own value.
  EXPECT_EQ(obj.localPosition.x, 12.f);
  EXPECT_EQ(obj.localPosition.y, -7.f);
  obj.localPosition.x = 100;  // a stopped clip no longer writes
  frames(3);
  EXPECT_EQ(obj.localPosition.x, 100.f);
}

// Each property ends on a different value, 0.7 plus its index, so a curve that wrote to the wrong
// property would show.
TEST_F(AnimationTest, EveryTransformPropertyEndsOnItsLastKeyAt1Over60Steps) {
  const AnimProperty properties[] = {AnimProperty::PosX,   AnimProperty::PosY,   AnimProperty::PosZ,
                                     AnimProperty::ScaleX, AnimProperty::ScaleY, AnimProperty::RotZ};
  Clip clip{"all", 0.8f};
  for (size_t i = 0; i < std::size(properties); ++i)
    clip.curves.push_back(curve(properties[i], {{0.f, 0.1f}, {0.8f, 0.7f + float(i)}}));
  anim.addClip(clip);
  anim.play("all");
  frames(24);  // 0.4 s: the middle
  float middle[] = {obj.localPosition.x, obj.localPosition.y, obj.localPosition.z,
                    obj.localScale.x,    obj.localScale.y,    obj.localRotation};
  // Halfway from 0.1 to 0.7 + i is (0.8 + i) / 2, for instance 1.4 for index 2. The tolerance
  // covers the rounding of 24 added steps.
  for (size_t i = 0; i < std::size(middle); ++i) EXPECT_NEAR(middle[i], (0.8f + float(i)) / 2, 1e-4f) << i;
  frames(24);  // 48 frames of 1/60 add up to a hair short of 0.8 in float: the end still lands exactly
  float end[] = {obj.localPosition.x, obj.localPosition.y, obj.localPosition.z,
                 obj.localScale.x,    obj.localScale.y,    obj.localRotation};
  for (size_t i = 0; i < std::size(end); ++i) EXPECT_EQ(end[i], 0.7f + float(i)) << i;
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, EasesShapeTheMiddleButKeepTheEnds) {
  struct Case {
    Ease ease;
    float atQuarter;
  };
  // With t = 0.25, In gives t² = 0.0625, Out gives 1 - 0.75² = 0.4375 and InOut gives 3t² - 2t³ =
  // 0.15625.
  const Case cases[] = {{Ease::Linear, 0.25f}, {Ease::In, 0.0625f}, {Ease::Out, 0.4375f}, {Ease::InOut, 0.15625f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_FLOAT_EQ(easeValue(c.ease, 0.25f), c.atQuarter);
    EXPECT_EQ(easeValue(c.ease, 0.f), 0.f);
    EXPECT_EQ(easeValue(c.ease, 1.f), 1.f);
    // Input past 1 is held at the end value, so a step that overshoots cannot push a value past
    // its target.
    EXPECT_EQ(easeValue(c.ease, 2.f), 1.f);
  }
  // The ease shapes the progress between the two keys before it is scaled to their values: 0.4375
  // of 8 is 3.5, where a linear curve would give 2.
  anim.addClip({"eased", 1.f, false, {curve(AnimProperty::PosX, {{0.f, 0.f}, {1.f, 8.f}}, "", Ease::Out)}});
  anim.play("eased");
  frames(1, 0.25f);
  EXPECT_FLOAT_EQ(obj.localPosition.x, 8.f * 0.4375f);
}

TEST_F(AnimationTest, EventsFireOnceOnTheFirstFrameThatReachesThem) {
  // The events are listed in reverse, yet they must fire in the order of their times. The one at 0
  // s waits for the first step and is not run by play() itself.
  anim.addClip({"events", 1.f, false, {curve(AnimProperty::PosX, {{0.f, 0.f}, {1.f, 1.f}})},
                {record(1.f, "end"), record(0.5f, "half"), record(0.f, "start")}});
  anim.play("events");
  // Twice the clip's length, so an event that fired again after the end would appear in the list.
  frames(120);
  using Fired = std::vector<std::pair<std::string, uint64_t>>;
  // Frame n ends at n/60 s: 0.5 s is reached in frame 30, the end in frame 60.
  EXPECT_EQ(fired, (Fired{{"start", 1}, {"half", 30}, {"end", 60}}));
}

TEST_F(AnimationTest, BackwardsPlayStartsAtTheEndAndEndsOnTheFirstValues) {
  anim.addClip({"grow", 1.f, false, {curve(AnimProperty::ScaleX, {{0.f, 1.f}, {1.f, 3.f}})},
                {record(0.2f, "early"), record(0.8f, "late"), record(1.f, "end")}});
  // A negative speed starts the clip at its full length, and clipTime() says so before any step
  // has run.
  anim.play("grow", -2.f);
  EXPECT_EQ(anim.clipTime(), 1.f);
  frames(1, 0.125f);
  EXPECT_FLOAT_EQ(obj.localScale.x, 2.5f);  // 0.25 s of clip time went by at twice the speed
  // Clip time goes from 0.75 to 0 in three steps of 0.25, and the value must land exactly on the
  // first key.
  frames(3, 0.125f);
  EXPECT_EQ(obj.localScale.x, 1.f);
  EXPECT_FALSE(anim.isPlaying());
  using Fired = std::vector<std::pair<std::string, uint64_t>>;
  // Backwards, the events fire in falling order of time. The first step covers 1.0 down to 0.75
  // and so takes both "end" and "late"; "early" at 0.2 lies in the fourth, from 0.25 to 0.
  EXPECT_EQ(fired, (Fired{{"end", 1}, {"late", 1}, {"early", 4}}));
}

TEST_F(AnimationTest, LoopingClipWrapsAndFiresItsEventsEveryPass) {
  anim.addClip({"pulse", 1.f, true, {curve(AnimProperty::PosX, {{0.f, 0.f}, {1.f, 4.f}})},
                {record(0.f, "zero"), record(0.5f, "half")}});
  anim.play("pulse");
  // The leftover 0.25 s carries over into the new pass, so x is a quarter of 4.
  frames(5, 0.25f);  // 1.25 s: a quarter into the second pass
  EXPECT_FLOAT_EQ(obj.localPosition.x, 1.f);
  EXPECT_TRUE(anim.isPlaying("pulse"));
  frames(5, 0.25f);  // 2.5 s
  using Fired = std::vector<std::pair<std::string, uint64_t>>;
  // The end of one pass is time 0 of the next: "zero" fires again in frame 4, when 1.0 s is
  // reached, and in frame 8. "half" comes at 0.5, 1.5 and 2.5 s, in frames 2, 6 and 10.
  EXPECT_EQ(fired, (Fired{{"zero", 1}, {"half", 2}, {"zero", 4}, {"half", 6}, {"zero", 8}, {"half", 10}}));
}

TEST_F(AnimationTest, ALongFrameOnAShortLoopFiresEachPassItCrosses) {
  anim.addClip({"blink", 0.1f, true, {curve(AnimProperty::PosX, {{0.f, 0.f}, {0.1f, 1.f}})},
                {record(0.05f, "mid")}});
  anim.play("blink");
  // The step crosses the event at 0.05 and 0.15 s. It stops 0.02 s into the third pass, short of
  // the event there, and 0.02 of 0.1 puts x at 0.2.
  frames(1, 0.22f);  // two whole passes and a fifth of the third
  EXPECT_EQ(firedCount("mid"), 2);
  EXPECT_NEAR(obj.localPosition.x, 0.2f, 1e-4f);
}

// Enabled is a flag: it holds its key's value until the next key is reached instead of being
// interpolated.
TEST_F(AnimationTest, MovetoSlidesToTheTargetAndSwitchesItselfOff) {
  obj.localPosition = {1, 2, 0};
  anim.addClip({"Moveto", 0.2f, false,
                {curve(AnimProperty::PosX, {{0.f, 1.f}, {0.2f, 4.f}}), curve(AnimProperty::PosY, {{0.f, 2.f}, {0.2f, -3.f}}),
                 curve(AnimProperty::Enabled, {{0.f, 1.f}, {0.2f, 0.f}})}});
  anim.play("Moveto");
  // Seven frames are about 0.117 s, where a straight line from 1 to 0 would read about 0.42.
  frames(7);  // past the middle, where a linear flag would already read below 0.5
  EXPECT_TRUE(anim.enabled());
  EXPECT_GT(obj.localPosition.x, 2.5f);
  frames(5);  // 12 frames: 0.2 s
  // The position keys and the switch-off share the same time, so the final position has to be
  // written in the very step that disables the component.
  EXPECT_EQ(obj.localPosition, (Vec3{4, -3, 0}));
  EXPECT_FALSE(anim.enabled());
  EXPECT_FALSE(anim.isActiveAndEnabled());
  EXPECT_FALSE(anim.isPlaying());
}

// Here the flag drops halfway through the clip. The step that reaches it still writes x, then
// position, clip time and events all stand still.
TEST_F(AnimationTest, SwitchingItselfOffMidClipFreezesTheClip) {
  anim.addClip({"half", 1.f, false,
                {curve(AnimProperty::PosX, {{0.f, 0.f}, {1.f, 10.f}}), curve(AnimProperty::Enabled, {{0.f, 1.f}, {0.5f, 0.f}})},
                {record(0.75f, "late")}});
  anim.play("half");
  frames(2, 0.25f);
  EXPECT_FALSE(anim.enabled());
  EXPECT_FLOAT_EQ(obj.localPosition.x, 5.f);
  frames(4, 0.25f);
  EXPECT_FLOAT_EQ(obj.localPosition.x, 5.f);
  EXPECT_FLOAT_EQ(anim.clipTime(), 0.5f);
  EXPECT_EQ(firedCount("late"), 0);
}

// Children are counted from 0 in the order they were created, so "1/0" is the first child of the
// second child. The zero checks at the end show that the objects along the way are not moved.
TEST_F(AnimationTest, PathsReachChildrenAndAlphaFindsTheirSprite) {
  SceneObject& first = world.createObject("first", &obj);
  SceneObject& second = world.createObject("second", &obj);
  SceneObject& grandchild = world.createObject("grandchild", &second);
  auto& sprite = grandchild.addComponent<SpriteRenderer>();
  anim.addClip({"fade", 0.5f, false,
                {curve(AnimProperty::Alpha, {{0.f, 1.f}, {0.5f, 0.f}}, "1/0"),
                 curve(AnimProperty::PosX, {{0.f, 0.f}, {0.5f, 3.f}}, "0")}});
  anim.play("fade");
  frames(1, 0.25f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  frames(1, 0.25f);
  EXPECT_EQ(sprite.color.a, 0.f);
  EXPECT_EQ(first.localPosition.x, 3.f);
  EXPECT_EQ(obj.localPosition.x, 0.f);
  EXPECT_EQ(second.localPosition.x, 0.f);
}

TEST_F(AnimationTest, AlphaGoesToTheFirstOfSpriteImageTextMeshGroup) {
  // Each case's object holds its own kind and every kind after it; only its own kind may change.
  enum Kind { kSprite, kImage, kText, kMesh, kGroup, kKinds };
  for (int first = 0; first < kKinds; ++first) {
    SCOPED_TRACE(first);
    SceneObject& target = world.createObject("target", &obj);
    // The pointers lead into the components. Slots below first stay null, and the check loop
    // starts at first so as not to read them.
    float* alphas[kKinds] = {};
    // Added from the last kind to the first, so a lookup that simply took the component added
    // earliest would pick the wrong one.
    for (int k = kKinds - 1; k >= first; --k) {
      switch (k) {
        case kSprite: alphas[k] = &target.addComponent<SpriteRenderer>().color.a; break;
        case kImage: alphas[k] = &target.addComponent<UiImage>().color.a; break;
        case kText: alphas[k] = &target.addComponent<UiText>().color.a; break;
        case kMesh: alphas[k] = &target.addComponent<TextMesh>().color.a; break;
        case kGroup: alphas[k] = &target.addComponent<CanvasGroup>().alpha; break;
      }
    }
    // Each round adds one more child to the object, so the round's number is also its target's
    // index.
    std::string path = std::to_string(first);
    // Both keys hold 0.25, so one frame is enough to see which alpha was written. The name "fade"
    // is reused every round, and the newly added clip must be the one that plays.
    anim.addClip({"fade", 0.1f, false, {curve(AnimProperty::Alpha, {{0.f, 0.25f}, {0.1f, 0.25f}}, path)}});
    anim.play("fade");
    frames(1);
    for (int k = first; k < kKinds; ++k) EXPECT_EQ(*alphas[k], k == first ? 0.25f : 1.f) << k;
  }
}

// The object has no children and nothing to fade, so the first three curves find no target and
// only ScaleX can work.
TEST_F(AnimationTest, ABadPathLogsOnceAndTheRestOfTheClipPlays) {
  LogCapture log;
  anim.addClip({"broken", 0.5f, false,
                {curve(AnimProperty::PosX, {{0.f, 0.f}, {0.5f, 1.f}}, "3"),
                 curve(AnimProperty::PosY, {{0.f, 0.f}, {0.5f, 1.f}}, "0/x"),
                 curve(AnimProperty::Alpha, {{0.f, 0.f}, {0.5f, 1.f}}),
                 curve(AnimProperty::ScaleX, {{0.f, 1.f}, {0.5f, 2.f}})}});
  ASSERT_TRUE(anim.play("broken"));
  frames(40);
  // One message for each curve with a bad path, although the clip is stepped for many frames.
  EXPECT_EQ(log.count("names no child"), 2);
  EXPECT_EQ(log.count("nothing with an alpha"), 1);
  EXPECT_EQ(obj.localScale.x, 2.f);
  // An unknown name is reported by the return value as well as in the log.
  EXPECT_FALSE(anim.play("missing"));
  EXPECT_TRUE(log.contains("no clip \"missing\""));
}

// Three events share the time 0.5 s and run in the order listed. Once the second has destroyed the
// object, neither the rest of that frame's events nor later ones may run.
TEST_F(AnimationTest, AnEventThatDestroysTheObjectEndsTheClipSafely) {
  Ref<SceneObject> self(obj);
  anim.addClip({"vanish", 1.f, false, {curve(AnimProperty::PosX, {{0.f, 0.f}, {1.f, 1.f}})},
                {record(0.5f, "before"), {0.5f, [&log = fired, &w = world, self] {
                                            log.emplace_back("destroy", w.time().frame);
                                            // This destroys the Animation while it is still going
                                            // through its events.
                                            if (self) w.destroy(*self);
                                          }},
                 record(0.5f, "after"), record(1.f, "end")}});
  anim.play("vanish");
  frames(60);
  // The Ref reads false once the object is gone; obj and anim must not be used from here on.
  EXPECT_FALSE(self);
  EXPECT_EQ(firedCount("before"), 1);
  EXPECT_EQ(firedCount("destroy"), 1);
  EXPECT_EQ(firedCount("after"), 0);
  EXPECT_EQ(firedCount("end"), 0);
}

TEST_F(AnimationTest, PlayingAnotherClipReplacesTheOneThatPlays) {
  Ref<Animation> handle(anim);
  anim.addClip({"b", 0.5f, false, {curve(AnimProperty::PosY, {{0.f, 0.f}, {0.5f, 5.f}})}});
  // The first event calls play() from inside the clip that is firing it. The end value of x is
  // already written by then, but the remaining event of "a" is dropped.
  anim.addClip({"a", 0.5f, false, {curve(AnimProperty::PosX, {{0.f, 0.f}, {0.5f, 5.f}})},
                {{0.5f, [handle] { handle->play("b"); }}, record(0.5f, "rest of a")}});
  anim.play("a");
  frames(2, 0.25f);
  EXPECT_EQ(obj.localPosition.x, 5.f);
  EXPECT_TRUE(anim.isPlaying("b"));
  EXPECT_EQ(firedCount("rest of a"), 0);
  // "b" begins at its own time 0, so this step brings it halfway, to 2.5.
  frames(1, 0.25f);
  EXPECT_FLOAT_EQ(obj.localPosition.y, 2.5f);
  // "b" keeps the y it had reached, since a replaced clip is neither finished nor rewound.
  anim.play("a");  // from the start again, dropping b where it was
  frames(1, 0.25f);
  EXPECT_FLOAT_EQ(obj.localPosition.x, 2.5f);
  EXPECT_FLOAT_EQ(obj.localPosition.y, 2.5f);
}

TEST_F(AnimationTest, StopKeepsTheValuesWhereTheyAre) {
  anim.addClip({"slide", 1.f, false, {curve(AnimProperty::PosX, {{0.f, 0.f}, {1.f, 4.f}})}, {record(0.75f, "late")}});
  anim.play("slide");
  frames(2, 0.25f);
  // Stopped at 0.5 s, so x stays at half of 4 and the event at 0.75 s is not reached.
  anim.stop();
  frames(4, 0.25f);
  EXPECT_FLOAT_EQ(obj.localPosition.x, 2.f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(firedCount("late"), 0);
}

// Both objects play the same clip and differ only in unscaledTime, so the time scale alone
// accounts for the result.
TEST_F(AnimationTest, UnscaledClipsRunWhileTimeStands) {
  SceneObject& menu = world.createObject("menu");
  auto& menuAnim = menu.addComponent<Animation>();
  menuAnim.unscaledTime = true;
  for (Animation* a : {&anim, &menuAnim}) {
    a->addClip({"in", 0.5f, false, {curve(AnimProperty::PosX, {{0.f, 0.f}, {0.5f, 1.f}})}});
    a->play("in");
  }
  world.setTimeScale(0);
  // Thirty frames are 0.5 s of real time, the whole clip for the menu and no time at all for the
  // other.
  frames(30);
  EXPECT_EQ(obj.localPosition.x, 0.f);
  EXPECT_EQ(menu.localPosition.x, 1.f);
}

}  // namespace
