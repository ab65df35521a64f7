// The real game played with SDL's virtual gamepad, headless: from the home screen into a level with A, the
// board's highlight moved by the d-pad and a jewel pressed, Start to pause, the pause panel's buttons reached
// by the d-pad, A to resume and B as the back key.
#include <gtest/gtest.h>

#include <memory>

#include "common/RunState.h"
#include "engine/focus.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/sdl/sdl_gamepad.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/MapFocus.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/BoardCursor.h"
#include "play/GameController.h"
#include "scenes/scene_registry.h"
#include "scenes/start_options.h"
#include "tests/gamepad/virtual_pad.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class GamepadPlay : public ::testing::Test {
 protected:
  GamepadPlay() {
    RunState::reset();
    eng::installPrefs(std::make_unique<eng::Prefs>());
    eng::random().seed(7);
    world.setScreenSize({480, 800});
    scenes::registerScenes(world);
    focus = &eng::FocusSystem::install(world);
  }
  ~GamepadPlay() override { RunState::reset(); }

  void frame() {
    input.nextFrame();
    eng::sdl::pumpGamepadEvents(pads, input, world.time().unscaledTime);
    world.step(kFrame, input);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A press of the button, held for a few frames as a thumb does.
  void tap(SDL_GameControllerButton b) {
    pad.button(b, true);
    frames(3);
    pad.button(b, false);
    frames(3);
  }
  template <class F>
  bool until(F&& condition, float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (condition()) return true;
      frame();
    }
    return condition();
  }
  std::string focused() const { return focus->focused() ? focus->focused()->name() : ""; }
  int state() const { return GameController::action ? GameController::action->GameState : -1; }

  eng::sdl::Gamepads pads;  // before the pad: SDL's game-controller part runs first
  VirtualPad pad;
  eng::World world;
  eng::Input input;
  eng::FocusSystem* focus = nullptr;
};

TEST_F(GamepadPlay, FromTheHomeScreenIntoALevelAndThroughThePausePanel) {
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  ASSERT_TRUE(scenes::startGame(world, "HomeScene", {}));
  frames(2);
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the ring on the screen's main button
  ASSERT_TRUE(focus->shown());
  EXPECT_EQ(focused(), "BtnMap");
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focused(), "BtnClassic");
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(until([&] { return world.sceneName() == "PlayScene" && state() == Timer::PLAYING; }, 5));
  ASSERT_TRUE(until([&] { return focused() == "GameController"; }, 3)) << "the board takes the focus: " << focused();

  // The d-pad moves the board's highlight; A presses the jewel under it, as a tap would.
  auto* cursor = world.findComponent<BoardCursor>();
  ASSERT_NE(cursor, nullptr);
  BoardPlace start = cursor->place;
  tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(cursor->place.x, start.x - 1);
  EXPECT_TRUE(cursor->Highlight->activeSelf());
  ASSERT_TRUE(until([&] { return !GameController::action->NoSelect->activeSelf(); }, 3));
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_NE(GameController::action->Pointer.get(), nullptr) << "the jewel is selected";

  // Start pauses; the ring is on the pause panel's main button; the board is out of reach.
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(state(), Timer::PAUSE);
  frames(2);
  EXPECT_EQ(focused(), "BtnResume");
  EXPECT_FALSE(cursor->Highlight->activeSelf());
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focused(), "BtnHome");
  tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(focused(), "BtnResume");
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(state(), Timer::PLAYING);
  ASSERT_TRUE(until([&] { return focused() == "GameController"; }, 2)) << "back on the board: " << focused();

  // B is the back key: it pauses and resumes too.
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(state(), Timer::PAUSE);
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(state(), Timer::PLAYING);
}

// The map with the pad: the pop-up's buttons, B to close it, the map's level buttons, A to play.
TEST_F(GamepadPlay, FromTheHomeScreenThroughTheMapIntoALevel) {
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  ASSERT_TRUE(scenes::startGame(world, "HomeScene", {}));
  frames(2);
  tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_EQ(focused(), "BtnMap");
  tap(SDL_CONTROLLER_BUTTON_A);
  auto popUp = [] { return CameraMovement::mcamera && CameraMovement::mcamera->isPopup; };
  ASSERT_TRUE(until([&] { return world.sceneName() == "MapScene" && popUp(); }, 8)) << "the first visit opens level 1";
  ASSERT_TRUE(until([&] { return focused() == "BtnPlay"; }, 2)) << focused();
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(popUp());
  ASSERT_TRUE(until([&] { return focused() == "MapFocus"; }, 2)) << "the map takes the focus: " << focused();
  auto* map = world.findComponent<MapFocus>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->stop(), nullptr);
  EXPECT_EQ(map->stop()->name(), "1");
  EXPECT_TRUE(map->Highlight->activeSelf());
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(popUp());
  EXPECT_EQ(CameraMovement::mcamera->map.Level, 1);
  ASSERT_TRUE(until([&] { return focused() == "BtnPlay"; }, 2)) << focused();
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(until([&] { return world.sceneName() == "PlayScene" && state() == Timer::PLAYING; }, 5));
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 1);
}

}  // namespace
