// A gamepad through SDL's game-controller API, driven by SDL's virtual gamepad without a window: plugging in
// and out, the d-pad and stick as repeating arrows, A, B and Start.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/sdl/sdl_gamepad.h"
#include "tests/gamepad/virtual_pad.h"

using eng::Input;
using eng::Key;
using eng::sdl::Gamepads;

namespace {

class GamepadTest : public ::testing::Test {
 protected:
  // One frame at `t` seconds: what the pads did since the last one.
  Input frameAt(double t) {
    input.nextFrame();
    eng::sdl::pumpGamepadEvents(pads, input, t);
    return input;
  }
  // The frames from `from` to `to`, 1/60 s apart: how many had the key down, and how many of those repeated.
  std::pair<int, int> countKey(Key k, double from, double to) {
    int down = 0, repeated = 0;
    for (double t = from; t < to - 1e-9; t += 1.0 / 60) {
      Input in = frameAt(t);
      down += in.keyDown(k);
      repeated += in.keyRepeated(k);
    }
    return {down, repeated};
  }

  eng::LogCapture log;
  Gamepads pads;
  Input input;
};

TEST_F(GamepadTest, PluggingInAndOutIsSeenWhileRunning) {
  ASSERT_TRUE(pads.started());
  size_t before = pads.connected().size();
  {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    frameAt(0);
    EXPECT_EQ(pads.connected().size(), before + 1);
    EXPECT_EQ(log.count("Gamepad connected"), 1);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(frameAt(0.1).keyDown(Key::Left));
  }  // pulled out with the d-pad held
  frameAt(0.2);
  EXPECT_EQ(pads.connected().size(), before);
  EXPECT_EQ(log.count("Gamepad disconnected"), 1);
  EXPECT_EQ(countKey(Key::Left, 0.3, 2).first, 0) << "what it held is let go: no repeats after it went";

  VirtualPad again;  // and in again
  frameAt(2);
  EXPECT_EQ(pads.connected().size(), before + 1);
  again.button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(frameAt(2.1).keyDown(Key::Enter));
}

TEST_F(GamepadTest, AHeldDirectionRepeatsAfterADelayUntilLetGo) {
  VirtualPad pad;
  frameAt(0);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(pads.nextRepeat(), eng::kNoWake);
  Input first = frameAt(1);
  EXPECT_TRUE(first.keyDown(Key::Down));
  EXPECT_FALSE(first.keyRepeated(Key::Down)) << "a new press";
  EXPECT_DOUBLE_EQ(pads.nextRepeat(), 1 + Gamepads::kRepeatDelay) << "a sleeping window wakes for the repeat";
  // Held 1 s: the first repeat 0.4 s after the press, then one every 0.11 s.
  auto [down, repeated] = countKey(Key::Down, 1 + 1.0 / 60, 2);
  EXPECT_EQ(down, repeated);
  int expected = 1 + int((1.0 - Gamepads::kRepeatDelay) / Gamepads::kRepeatInterval);
  EXPECT_NEAR(down, expected, 1);
  EXPECT_EQ(countKey(Key::Down, 1 + 1.0 / 60, 1 + Gamepads::kRepeatDelay - 0.02).first, 0);

  pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  frameAt(2);
  EXPECT_EQ(pads.nextRepeat(), eng::kNoWake);
  EXPECT_EQ(countKey(Key::Down, 2.02, 3).first, 0);

  // Two held at once: the one pressed last repeats; letting it go hands back to the other after the delay.
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  frameAt(3);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_TRUE(frameAt(3.1).keyDown(Key::Up));
  EXPECT_EQ(countKey(Key::Left, 3.12, 4).first, 0);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  frameAt(4);
  EXPECT_GT(countKey(Key::Left, 4.02, 5).second, 0);
}

TEST_F(GamepadTest, TheStickIsTheArrowsWithRoomBeforeItLetsGo) {
  VirtualPad pad;
  frameAt(0);
  struct Step {
    float x, y;
    Key pressed;  // Count: no new press
  };
  const Step steps[] = {
      {0.3f, 0, Key::Count},   // resting near the middle
      {0.6f, 0, Key::Right},   // pushed right
      {0.4f, 0.4f, Key::Count},  // eased back, not let go
      {0.25f, 0.4f, Key::Count},  // drifting down a little: still right until pushed down properly
      {0.1f, 0, Key::Count},   // let go
      {0, -0.7f, Key::Up},     // up (y down)
      {0.55f, 0.8f, Key::Down},  // leaning down more than right
      {-0.9f, 0.7f, Key::Left},
  };
  double t = 0.05;
  for (const Step& s : steps) {
    // The two axes arrive one after the other, y first here.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, s.y);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, s.x);
    Input in = frameAt(t);
    t += 0.05;  // quicker than a repeat
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down})
      EXPECT_EQ(in.keyDown(k), k == s.pressed) << s.x << "," << s.y << " key " << int(k);
  }
}

TEST_F(GamepadTest, APressesBIsTheBackKeyStartPausesTheShouldersPage) {
  VirtualPad pad;
  frameAt(0);
  struct Case {
    SDL_GameControllerButton button;
    Key key;
  };
  for (Case c : {Case{SDL_CONTROLLER_BUTTON_A, Key::Enter}, Case{SDL_CONTROLLER_BUTTON_B, Key::Back},
                 Case{SDL_CONTROLLER_BUTTON_START, Key::Pause}, Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PageUp},
                 Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PageDown}}) {
    pad.button(c.button, true);
    Input down = frameAt(1);
    EXPECT_TRUE(down.keyDown(c.key)) << int(c.button);
    EXPECT_EQ(countKey(c.key, 1.02, 2).first, 0) << "buttons do not repeat";
    pad.button(c.button, false);
    Input up = frameAt(2);
    EXPECT_TRUE(up.keyEvents().empty()) << "nothing on release";
  }
  // A press and its release between two frames still counts.
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  SDL_JoystickUpdate();
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(frameAt(3).keyDown(Key::Enter));
}

}  // namespace
