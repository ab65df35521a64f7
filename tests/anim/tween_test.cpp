// Tweens: exact targets, completions, replacement, unscaled time, and dying with their object.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/tweener.h"
#include "engine/world.h"

using namespace eng;

namespace {

// Steps a World by hand and checks what tweens do to its objects. Each Tween call starts one and
// returns a TweenHandle, used to attach a completion, switch to unscaled time, kill the tween or
// ask whether it still runs. world.step() moves the values and runs the completions in the step
// that reaches the end, where they may start further tweens or destroy objects.
constexpr float kFrame = 1.f / 60.f;

class TweenTest : public ::testing::Test {
 protected:
  World world;
  Input input;
  SceneObject& obj = world.createObject("card");
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt, input);
  }
};

TEST_F(TweenTest, MoveScaleAndFadeReachTheirTargetsExactlyThenComplete) {
  obj.localPosition = {1, 1, 0};
  auto& sprite = obj.addComponent<SpriteRenderer>();
  int done = 0;
  auto count = [&done] { ++done; };
  // Three kinds of tween run side by side on one object and share one counter, so done must reach
  // 3.
  Tween::moveLocal(obj, {3, -1, 2}, 0.2f, Ease::Linear).onComplete(count);
  Tween::scaleTo(obj, {2, 2, 1}, 0.2f, Ease::InOut).onComplete(count);
  TweenHandle fade = Tween::fadeSprite(obj, 0.f, 0.2f).onComplete(count);
  frames(6);  // halfway
  EXPECT_NEAR(obj.localPosition.x, 2.f, 1e-4f);
  EXPECT_NEAR(obj.localScale.x, 1.5f, 1e-4f);  // InOut passes the middle at the middle
  EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
  EXPECT_TRUE(fade.running());
  EXPECT_EQ(done, 0);
  frames(6);
  // Compared without tolerance: twelve steps of 1/60 s only add up to about 0.2, yet the target
  // must be hit exactly.
  EXPECT_EQ(obj.localPosition, (Vec3{3, -1, 2}));
  EXPECT_EQ(obj.localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(sprite.color.a, 0.f);
  EXPECT_EQ(done, 3);
  EXPECT_FALSE(fade.running());
  frames(10);
  EXPECT_EQ(done, 3) << "completions run once";
}

TEST_F(TweenTest, EasedMoveFollowsItsCurve) {
  Tween::moveLocal(obj, {4, 0, 0}, 1.f, Ease::In);
  frames(1, 0.25f);
  // A quarter of the time under Ease::In is 0.25² = 0.0625 of the way.
  EXPECT_FLOAT_EQ(obj.localPosition.x, 4.f * 0.0625f);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  bool firstDone = false, secondDone = false;
  TweenHandle first = Tween::moveLocal(obj, {10, 0, 0}, 1.f).onComplete([&firstDone] { firstDone = true; });
  TweenHandle scale = Tween::scaleTo(obj, {3, 3, 3}, 1.f);
  frames(2, 0.25f);
  // The new tween starts from the object's present position: after 0.5 s the first has brought x
  // to 5, so only y still has a way to go.
  Tween::moveLocal(obj, {5, 5, 0}, 0.5f).onComplete([&secondDone] { secondDone = true; });
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(scale.running()) << "other kinds are untouched";
  frames(1, 0.25f);
  EXPECT_FLOAT_EQ(obj.localPosition.x, 5.f);  // from 5 (where the first left it) to 5
  EXPECT_FLOAT_EQ(obj.localPosition.y, 2.5f);
  frames(1, 0.25f);
  EXPECT_TRUE(secondDone);
  // Being replaced is not finishing, so the first tween's completion is dropped with it.
  EXPECT_FALSE(firstDone);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsWithoutCompletion) {
  bool done = false;
  TweenHandle move = Tween::moveLocal(obj, {8, 0, 0}, 1.f).onComplete([&done] { done = true; });
  frames(1, 0.25f);
  move.kill();
  frames(8, 0.25f);
  // Without an ease the move is linear: a quarter of 8 is 2.
  EXPECT_FLOAT_EQ(obj.localPosition.x, 2.f);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
  SceneObject& menu = world.createObject("menu");
  Tween::moveLocal(obj, {1, 0, 0}, 0.5f);
  Tween::moveLocal(menu, {1, 0, 0}, 0.5f).unscaled();
  world.setTimeScale(0);
  // Half a second of real time, the full length of both tweens; only the unscaled one sees it
  // pass.
  frames(30);
  EXPECT_EQ(obj.localPosition.x, 0.f);
  EXPECT_EQ(menu.localPosition.x, 1.f);
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
  SceneObject& other = world.createObject("other");
  bool done = false;
  TweenHandle move = Tween::moveLocal(obj, {8, 0, 0}, 0.5f).onComplete([&done] { done = true; });
  Tween::moveLocal(other, {8, 0, 0}, 0.5f);
  frames(10);
  world.destroy(obj);
  // The handle reads as stopped right after destroy(), without waiting for a step.
  EXPECT_FALSE(move.running());
  move.onComplete([&done] { done = true; }).unscaled();  // on a dead tween: nothing happens
  EXPECT_FALSE(Tween::moveLocal(obj, {1, 1, 1}, 1.f).running()) << "no tween starts on a destroyed object";
  // The other object's tween must run on to its target, undisturbed by the one that was dropped.
  frames(40);
  EXPECT_FALSE(done);
  EXPECT_EQ(other.localPosition.x, 8.f);
}

TEST_F(TweenTest, ACompletionMayChainOrDestroyItsObject) {
  Ref<SceneObject> self(obj);
  bool scaleDone = false;
  // Both end in the same frame: the move's completion chains a fade-out whose completion destroys the
  // object; the scale's completion, queued after the move's, still runs (the object is alive then).
  auto& sprite = obj.addComponent<SpriteRenderer>();
  // The callbacks hold a Ref instead of a plain reference, because the object may be gone by the
  // time they run.
  Tween::moveLocal(obj, {1, 0, 0}, 0.25f).onComplete([self] {
    if (!self) return;
    Tween::fadeSprite(*self, 0.f, 0.25f).onComplete([self] {
      if (self) self->world().destroy(*self);
    });
  });
  Tween::scaleTo(obj, {2, 2, 2}, 0.25f).onComplete([&scaleDone] { scaleDone = true; });
  frames(1, 0.25f);
  EXPECT_TRUE(scaleDone);
  // The chained fade has started but takes no time from the step that started it, so alpha is
  // still 1.
  EXPECT_FLOAT_EQ(sprite.color.a, 1.f);
  frames(1, 0.125f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  frames(1, 0.125f);
  EXPECT_FALSE(self);
  // Further steps after the destruction must pass without touching the dead object.
  frames(3);
}

// Both tweens end in the same step, and the move was started first. Its completion destroys the
// object, so the scale's completion, still waiting its turn, must be dropped.
TEST_F(TweenTest, ACompletionThatDestroysTheObjectSkipsTheRest) {
  Ref<SceneObject> self(obj);
  int later = 0;
  Tween::moveLocal(obj, {1, 0, 0}, 0.1f).onComplete([self] {
    if (self) self->world().destroy(*self);
  });
  Tween::scaleTo(obj, {2, 2, 2}, 0.1f).onComplete([&later] { ++later; });
  frames(10);
  EXPECT_FALSE(self);
  EXPECT_EQ(later, 0);
}

TEST_F(TweenTest, FadingWithoutAnythingToFadeLogsAndReturnsAnEmptyHandle) {
  LogCapture log;
  // The object has no sprite to fade. The caller still gets a handle it can query, and stepping on
  // afterwards must do no harm.
  TweenHandle fade = Tween::fadeSprite(obj, 0.f, 0.5f);
  EXPECT_FALSE(fade.running());
  EXPECT_TRUE(log.contains("Fade on 'card' skipped"));
  frames(40);
}

}  // namespace
