// Scripted input: what the lines mean, and how they play into the frames of a small scene.
#include "engine/input_script.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/touchables.h"
#include "engine/ui.h"
#include "engine/ui_system.h"
#include "engine/world.h"

using namespace eng;

namespace {

// Checks scripted input at two levels: turning text into numbered lines, and playing those lines
// into a live world. The parse test feeds text straight to the parser, while the ScriptPlay
// fixture builds a small menu scene and runs players against it. Each frame keeps one order,
// nextFrame, inject, step, so what a line injects is seen by the step of that same frame. Text
// that does not parse gives an error and no lines; a line that parses but cannot be played marks
// the player as failed and asks the world to quit.
TEST(InputScriptParse, LinesAndTheirMistakes) {
  ParsedScript ok = parseInputScript(
      "# a comment\n"
      "wait 1.5\n"
      "\n"
      "  press BtnClassic\n"
      "tap -12 40.5\n"
      "key Escape\n"
      "key Left\n"
      "expect scene HomeScene\r\n"
      "key PageDown\n");
  ASSERT_EQ(ok.error, "");
  ASSERT_EQ(ok.lines.size(), 7u);
  EXPECT_EQ(ok.lines[0].op, ScriptLine::Op::Wait);
  EXPECT_DOUBLE_EQ(ok.lines[0].seconds, 1.5);
  EXPECT_EQ(ok.lines[0].number, 2);
  EXPECT_EQ(ok.lines[1].name, "BtnClassic");
  EXPECT_EQ(ok.lines[1].number, 4);
  EXPECT_EQ(ok.lines[2].at, (Vec2{-12, 40.5f}));
  EXPECT_EQ(ok.lines[3].key, Key::Back);
  EXPECT_EQ(ok.lines[4].key, Key::Left);
  // This line ends in \r\n; the carriage return must not stay in the name, or no scene would match
  // it.
  EXPECT_EQ(ok.lines[5].name, "HomeScene");
  EXPECT_EQ(ok.lines[6].key, Key::PageDown);

  struct Case {
    const char* text;
    const char* error;
  };
  for (Case c : {Case{"wait\n", "line 1: wait needs a number of seconds"},
                 Case{"wait -1\n", "line 1: wait needs a number of seconds"},
                 Case{"wait 2s\n", "line 1: wait needs a number of seconds"},
                 Case{"wait 1\npress\n", "line 2: press needs the name of an object"},
                 Case{"tap 10\n", "line 1: tap needs X Y in design units"},
                 Case{"tap 1 2 3\n", "line 1: tap takes nothing more"},
                 Case{"key Tab\n", "line 1: unknown key \"Tab\""},
                 Case{"expect HomeScene\n", "line 1: expect needs \"scene NAME\""},
                 Case{"click Btn\n", "line 1: unknown command \"click\""}}) {
    ParsedScript bad = parseInputScript(c.text);
    EXPECT_NE(bad.error.find(c.error), std::string::npos) << c.text << " -> " << bad.error;
    // A script is taken whole or not at all: in "wait 1\npress\n" the first line is good, yet it
    // is dropped too.
    EXPECT_TRUE(bad.lines.empty());
  }
  EXPECT_NE(loadInputScript("/nonexistent/script.txt").error.find("cannot read"), std::string::npos);
}

// A canvas with two buttons of which the second covers part of the first, a toggle, and a collider in the
// world; the script plays into it frame by frame.
class ScriptPlay : public ::testing::Test {
 protected:
  ScriptPlay() {
    UiSystem::install(world);
    world.registerScene("Menu", [this](World& w) { build(w); });
    world.registerScene("Other", [](World& w) { w.createObject("camera").addComponent<Camera>(); });
    // Loaded at once, so a test may look at the scene before any frame has run.
    world.loadSceneNow("Menu");
  }
  void build(World& w) {
    w.createObject("camera").addComponent<Camera>();
    auto& canvas = w.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto& go = w.createObject("BtnGo", &canvas);
    go.localPosition = {0, 100, 0};
    go.addComponent<UiImage>().size = {120, 60};
    // The handler uses the world that build was given, not the fixture's member, because another
    // test builds this same scene in a world of its own.
    go.addComponent<UiButton>().onClick([this, &w] {
      ++goClicks;
      w.loadScene("Other");
    });
    auto& toggle = w.createObject("TogMusic", &canvas);
    toggle.localPosition = {0, -100, 0};
    toggle.addComponent<UiImage>().size = {80, 80};
    // Each build overwrites this handle, and it empties when the toggle goes, so test it before
    // use.
    toggleRef = toggle.addComponent<UiToggle>();
    auto& jewel = w.createObject("Jewel");
    Collider2D::box(jewel, {1, 1});
  }
  // Runs frames until the script is done (at most `limit`), as the backends do.
  int play(ScriptPlayer& player, int limit = 600) {
    int n = 0;
    // The limit ends a script that never finishes: 600 frames are 10 s. A quit request, which a
    // failed line makes, ends the run as well.
    while (!player.finished() && n < limit && !world.quitRequested()) {
      // Must come before inject: it ends the previous frame's input, and after inject it would act
      // on what the script has just put in.
      input.nextFrame();
      player.inject(world, input);
      world.step(1.f / 60, input);
      ++n;
    }
    return n;
  }
  ScriptPlayer script(const char* text) {
    ParsedScript parsed = parseInputScript(text);
    EXPECT_EQ(parsed.error, "");
    // A parse error is reported above but does not stop the test; the player then simply has no
    // lines.
    return ScriptPlayer(parsed.lines);
  }

  World world;
  Input input;
  int goClicks = 0;
  Ref<UiToggle> toggleRef;
};

TEST_F(ScriptPlay, PressesByNameTapsAndExpectsTheScene) {
  ScriptPlayer player = script(
      "expect scene Menu\n"
      "press TogMusic\n"
      "tap 40 100\n"
      "wait 0.1\n"
      "expect scene Other\n");
  play(player);
  EXPECT_FALSE(player.failed()) << player.failure();
  // Waits and expects count as lines played, just like presses and taps.
  EXPECT_EQ(player.linesPlayed(), 5u);
  EXPECT_EQ(goClicks, 1) << "the tap at (40, 100) lands on the button";
  EXPECT_EQ(world.sceneName(), "Other");
}

TEST_F(ScriptPlay, WaitsTheirTimeAndGiveEachPressItsFrame) {
  ScriptPlayer player = script("wait 1\npress TogMusic\npress TogMusic\npress TogMusic\n");
  int frames = play(player);
  EXPECT_EQ(frames, 60 + 3) << "one second of frames, then a frame for each press";
  ASSERT_TRUE(toggleRef);
  // On, then off, on, off: an odd number of presses shows that none was lost or merged with its
  // neighbour.
  EXPECT_FALSE(toggleRef->isOn()) << "three presses of a toggle that started on";
  EXPECT_EQ(player.wakeAfter(world), kNoWake);
}

TEST_F(ScriptPlay, ALineThatCannotBePlayedEndsTheRunNamingTheScene) {
  struct Case {
    const char* text;
    const char* failure;
  };
  for (Case c : {Case{"press BtnGone\n", "script line 1: nothing called \"BtnGone\" takes a press in scene \"Menu\""},
                 Case{"wait 0.05\nexpect scene Home\n",
                      "script line 2: expected scene \"Home\", the open scene is \"Menu\""}}) {
    // A new world for each case: the quit request left by the first would end the second loop
    // before its first frame.
    World fresh;
    fresh.registerScene("Menu", [this](World& w) { build(w); });
    fresh.loadSceneNow("Menu");
    LogCapture log;
    ScriptPlayer player = script(c.text);
    Input in;
    // 60 frames are ample: the longer case waits 0.05 s, about three frames, before its expect
    // fails.
    for (int i = 0; i < 60 && !fresh.quitRequested(); ++i) {
      in.nextFrame();
      player.inject(fresh, in);
      fresh.step(1.f / 60, in);
    }
    EXPECT_TRUE(player.failed());
    EXPECT_EQ(player.failure(), c.failure);
    EXPECT_TRUE(fresh.quitRequested());
    EXPECT_TRUE(log.contains(c.failure));
  }
}

TEST_F(ScriptPlay, KeysLastOneFrame) {
  ScriptPlayer player = script("key Escape\n");
  // Stepped by hand instead of through play(), to look at the input between inject and step.
  input.nextFrame();
  player.inject(world, input);
  EXPECT_TRUE(input.keyDown(Key::Back));
  world.step(1.f / 60, input);
  input.nextFrame();
  player.inject(world, input);
  EXPECT_FALSE(input.keyDown(Key::Back));
  EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, TouchablesAreListedWithTheirPlace) {
  std::vector<Touchable> all = touchables(world);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, "BtnGo");
  EXPECT_EQ(all[0].place, (Vec2{0, 100}));
  EXPECT_EQ(all[1].kind, Touchable::Kind::Toggle);
  EXPECT_EQ(all[2].name, "Jewel");
  EXPECT_EQ(all[2].kind, Touchable::Kind::Collider);
  world.find("BtnGo")->getComponent<UiButton>()->interactable = false;
  // The list is taken again because the one above was made before the button changed.
  EXPECT_EQ(findTouchable(touchables(world), "BtnGo"), nullptr) << "a button that cannot be pressed is left out";
}

}  // namespace
