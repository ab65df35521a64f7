// SDL events into the frame's Input: the press, the back key, the keys, the wheel, focus and closing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/sdl_input.h"

using namespace eng;
using namespace eng::sdl;

namespace eng {
void PrintTo(const PointerEvent& e, std::ostream* os) {
  *os << "{" << int(e.action) << " at " << e.at.x << "," << e.at.y << "}";
}
}  // namespace eng

namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }

  static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  static void key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  static void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  WindowEvents pump() {
    input.nextFrame();
    return pumpEvents(video, input);
  }

  Video video;  // not opened: window and drawable pixels are the same
  Input input;
};

using Events = std::vector<PointerEvent>;

TEST_F(SdlInputTest, LeftButtonIsThePress) {
  mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
  pump();
  EXPECT_EQ(input.pointerEvents(), (Events{{PointerAction::Down, {30, 40}}}));
  EXPECT_TRUE(input.pressHeld());

  mouse(SDL_MOUSEMOTION, 33, 50);
  mouse(SDL_MOUSEMOTION, 35, 60);  // a burst of motion is one move to its end
  mouse(SDL_MOUSEBUTTONDOWN, 35, 60, SDL_BUTTON_RIGHT);  // other buttons are not the press
  pump();
  EXPECT_EQ(input.pointerEvents(), (Events{{PointerAction::Move, {35, 60}}}));
  EXPECT_TRUE(input.pressHeld());
  EXPECT_EQ(input.pointer(), (Vec2{35, 60}));

  mouse(SDL_MOUSEBUTTONUP, 36, 61);
  pump();
  EXPECT_EQ(input.pointerEvents(), (Events{{PointerAction::Up, {36, 61}}}));
  EXPECT_FALSE(input.pressHeld());

  mouse(SDL_MOUSEMOTION, 40, 40);  // moving without the press is no event
  pump();
  EXPECT_TRUE(input.pointerEvents().empty());
  EXPECT_EQ(input.pointer(), (Vec2{40, 40}));
}

TEST_F(SdlInputTest, QuickClicksBetweenTwoFramesAreAllThereInOrder) {
  mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
  mouse(SDL_MOUSEBUTTONUP, 5, 5);
  mouse(SDL_MOUSEBUTTONDOWN, 9, 9);
  mouse(SDL_MOUSEBUTTONUP, 9, 9);
  mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
  pump();
  EXPECT_EQ(input.pointerEvents(), (Events{{PointerAction::Down, {5, 5}},
                                           {PointerAction::Up, {5, 5}},
                                           {PointerAction::Down, {9, 9}},
                                           {PointerAction::Up, {9, 9}},
                                           {PointerAction::Down, {20, 20}}}));
  EXPECT_TRUE(input.pressHeld());
}

TEST_F(SdlInputTest, KeysBackKeyFocusAndClose) {
  struct Case {
    SDL_Keycode sym;
    Key key;
  };
  for (Case c : {Case{SDLK_LEFT, Key::Left}, Case{SDLK_RIGHT, Key::Right}, Case{SDLK_UP, Key::Up},
                 Case{SDLK_DOWN, Key::Down}, Case{SDLK_SPACE, Key::Space}, Case{SDLK_RETURN, Key::Enter},
                 Case{SDLK_KP_ENTER, Key::Enter}, Case{SDLK_PAGEUP, Key::PageUp},
                 Case{SDLK_PAGEDOWN, Key::PageDown}}) {
    key(c.sym);
    pump();
    EXPECT_TRUE(input.keyDown(c.key)) << c.sym;
    pump();
    EXPECT_FALSE(input.keyDown(c.key)) << c.sym;  // one frame only
  }
  key(SDLK_ESCAPE);
  pump();
  EXPECT_TRUE(input.keyDown(Key::Back));
  key(SDLK_ESCAPE, true);  // held down: no second back press
  pump();
  EXPECT_FALSE(input.keyDown(Key::Back));
  // A held arrow or Page Down repeats, and says so; a held Space or Enter does not.
  key(SDLK_UP, true);
  key(SDLK_PAGEDOWN, true);
  key(SDLK_SPACE, true);
  key(SDLK_RETURN, true);
  pump();
  EXPECT_TRUE(input.keyDown(Key::Up));
  EXPECT_TRUE(input.keyRepeated(Key::Up));
  EXPECT_TRUE(input.keyRepeated(Key::PageDown));
  EXPECT_FALSE(input.keyDown(Key::Space));
  EXPECT_FALSE(input.keyDown(Key::Enter));
  key(SDLK_UP, true);
  key(SDLK_UP);  // a new press in the same frame counts as well
  pump();
  EXPECT_FALSE(input.keyRepeated(Key::Up));
  EXPECT_EQ(input.keyPresses(Key::Up), 2);

  // Keys pressed quickly on a slow frame are kept, each press in the order it came; a held key's repeats
  // piling up in that frame count as one.
  for (SDL_Keycode sym : {SDLK_PAGEDOWN, SDLK_PAGEDOWN, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_ESCAPE}) key(sym);
  key(SDLK_LEFT, true);
  key(SDLK_LEFT, true);
  key(SDLK_LEFT, true);
  pump();
  const std::vector<KeyEvent> expected = {{Key::PageDown}, {Key::PageDown}, {Key::Down}, {Key::Enter},
                                          {Key::Back},     {Key::Back},     {Key::Left, true}};
  EXPECT_EQ(input.keyEvents(), expected);
  EXPECT_EQ(input.keyPresses(Key::PageDown), 2);
  EXPECT_TRUE(input.keyRepeated(Key::Left));
  pump();
  EXPECT_TRUE(input.keyEvents().empty()) << "one frame only";

  mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  pump();
  window(SDL_WINDOWEVENT_FOCUS_LOST);  // a press held while the focus goes is released
  pump();
  EXPECT_TRUE(input.focusLost);
  EXPECT_EQ(input.pointerEvents(), (Events{{PointerAction::Cancel, {1, 1}}}));
  EXPECT_FALSE(input.pressHeld());

  window(SDL_WINDOWEVENT_SIZE_CHANGED);
  window(SDL_WINDOWEVENT_EXPOSED);
  WindowEvents events = pump();
  EXPECT_TRUE(events.resized);
  EXPECT_TRUE(events.exposed);
  EXPECT_FALSE(events.quit);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(pump().quit);
}

TEST_F(SdlInputTest, WheelStepsAddUpOverAFrameInThePlayersDirection) {
  auto wheel = [](float x, float y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = int(x);
    e.wheel.y = int(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
  };
  wheel(0, 1, false);
  wheel(0, 0.25f, false);  // a touchpad's fraction
  pump();
  EXPECT_EQ(input.wheel, (Vec2{0, 1.25f}));
  pump();
  EXPECT_EQ(input.wheel, Vec2{}) << "one frame only";
  wheel(0.5f, -2, true);  // "natural" scrolling reports its steps turned over
  pump();
  EXPECT_EQ(input.wheel, (Vec2{-0.5f, 2}));
}

}  // namespace
