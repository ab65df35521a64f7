// Touch handling, the keyboard cursor, the back key and the window losing focus.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
// Moving kind 0 from (2,5) down to (2,4) lines up with (0,4) and (1,4).
KindPicture oneMove() { return with(stripes(), {{0, 4, 0}, {1, 4, 0}, {2, 5, 0}}); }

// The object of the selected jewel, or null when nothing is selected. It is a bare pointer so that
// tests can compare it with a jewel's object.
eng::SceneObject* pointer() { return GameController::action->Pointer.get(); }
}  // namespace

class Touch : public PlaySceneTest {
 protected:
  // Every touch test starts from the same single move, so an empty (0,4) is the sign that the swap
  // happened and its line was cleared.
  void SetUp() override {
    openLevel(kFullBoard);
    paint(oneMove());
  }
  // A key takes effect when the world steps, so each press gets a frame of its own.
  void key(eng::Key k) {
    input.keyPress(k);
    frame();
  }
};

// The swap, the match and the clearing all happen in the frame in which the finger reaches the
// neighbour, before the release.
TEST_F(Touch, PressAndSlideOntoANeighbourSwaps) {
  press(screenOf(2, 5));
  input.moveTo(screenOf(2, 4));
  frame();
  EXPECT_EQ(at(0, 4), nullptr) << "the line went";
  EXPECT_EQ(pointer(), nullptr);
  release();
}

// (3,4) differs from (2,5) in both column and row, so it is no neighbour: the selection moves over
// to it, and the kind 0 jewel stays at (2,5).
TEST_F(Touch, SlidingDiagonallySelectsTheOther) {
  JewelObj* diagonal = at(3, 4);
  press(screenOf(2, 5));
  input.moveTo(screenOf(3, 4));
  frame();
  EXPECT_EQ(pointer(), &diagonal->object());
  EXPECT_EQ(kindAt(2, 5), 0) << "no swap";
  EXPECT_TRUE(GameController::action->Selector->activeSelf());
  release();
}

TEST_F(Touch, TapThenPressTheNeighbourSwapsOnTheNextFrame) {
  JewelObj* mover = at(2, 5);
  press(screenOf(2, 5));
  release();
  EXPECT_EQ(pointer(), &mover->object()) << "the selection survives the release";
  press(screenOf(2, 4));
  // press() has already run one frame, so this checks the board after the frame of the press; the
  // swap belongs to the next frame with the finger still down.
  EXPECT_NE(at(0, 4), nullptr) << "not in the frame the press began";
  frame();
  EXPECT_EQ(at(0, 4), nullptr) << "swapped on the next frame while held";
  release();
}

// Press and release both reach the input before a single frame runs. The tap must still count, and
// ishold must not stay set afterwards.
TEST_F(Touch, QuickTapsWithinOneFrameSwap) {
  JewelObj* mover = at(2, 5);
  input.press(screenOf(2, 5));  // down and up before the frame ran
  input.release();
  frame();
  EXPECT_EQ(pointer(), &mover->object());
  input.press(screenOf(2, 4));
  input.release();
  frame();
  EXPECT_EQ(at(0, 4), nullptr) << "the second quick tap swapped";
  EXPECT_FALSE(GameController::action->ishold);
}

TEST_F(Touch, PressOnTheBlockerClearsTheSelection) {
  // NoSelect is the cover over the board. While it is active a press selects nothing, and a slide
  // that would otherwise make the line changes nothing.
  GameController::action->NoSelect->setActive(true);
  press(screenOf(2, 5));
  EXPECT_EQ(pointer(), nullptr);
  input.moveTo(screenOf(2, 4));
  frame();
  EXPECT_EQ(kindAt(2, 5), 0) << "nothing swaps through the blocker";
  release();
}

// The same slide as in the swap test, so an unchanged kind at (2,5) shows that the disabled moves
// stopped it.
TEST_F(Touch, NoInputWhileMovesAreDisabled) {
  GameController::action->DisbaleMoveJewel();
  press(screenOf(2, 5));
  input.moveTo(screenOf(2, 4));
  frame();
  EXPECT_EQ(kindAt(2, 5), 0);
  release();
}

TEST_F(Touch, KeyboardCursorPressesLikeATap) {
  // The cursor starts at (3,4): up, left to (2,5), press; down to (2,4), press.
  key(eng::Key::Up);
  key(eng::Key::Left);
  key(eng::Key::Space);
  // The key already had one frame; these extra ones let the keyboard's press run its course before
  // the selection is read.
  frames(3);
  EXPECT_EQ(pointer(), &at(2, 5)->object());
  key(eng::Key::Down);
  key(eng::Key::Enter);
  frames(3);
  EXPECT_EQ(at(0, 4), nullptr) << "the keyboard swap made the line";
  EXPECT_TRUE(world.find("KeyboardHighlight"));
}

TEST_F(Touch, BackKeyPausesAndResumes) {
  input.keyPress(eng::Key::Back);
  frame();
  EXPECT_EQ(GameController::action->GameState, Timer::PAUSE);
  input.keyPress(eng::Key::Back);
  frame();
  EXPECT_EQ(GameController::action->GameState, Timer::PLAYING);
  seconds(1);
  // Two presses go from PLAYING to PAUSE and back to PLAYING. A handler that merely noted "pressed
  // this frame" would end in PAUSE.
  input.keyPress(eng::Key::Back);  // twice on one slow frame: each press acts, in turn
  input.keyPress(eng::Key::Back);
  frame();
  EXPECT_EQ(GameController::action->GameState, Timer::PLAYING);
  seconds(1);
  EXPECT_FALSE(Timer::timer->PauseUI->activeInHierarchy()) << "the pause panel opened and closed again";
  // Three presses end in PAUSE, and the middle one shows that the Pause key toggles just as Back
  // does.
  input.keyPress(eng::Key::Back);
  input.keyPress(eng::Key::Pause);
  input.keyPress(eng::Key::Back);
  frame();
  EXPECT_EQ(GameController::action->GameState, Timer::PAUSE) << "paused, resumed and paused";
  input.keyPress(eng::Key::Back);
  frame();
  // The state is written directly, after the pause was lifted, so that only the win state can be
  // what makes Back do nothing.
  GameController::action->GameState = Timer::WIN;
  input.keyPress(eng::Key::Back);
  frame();
  EXPECT_EQ(GameController::action->GameState, Timer::WIN) << "nothing in the win state";
}

// Unlike the back key, losing the focus does not toggle: a second loss during the pause must not
// resume the game.
TEST_F(Touch, LosingTheFocusPauses) {
  input.focusLost = true;
  frame();
  EXPECT_EQ(GameController::action->GameState, Timer::PAUSE);
  input.focusLost = true;
  frame();
  EXPECT_EQ(GameController::action->GameState, Timer::PAUSE) << "a second loss keeps the pause";
}

// The window losing the focus, or the back key, while the level is still starting: the pause holds the board
// past the moment it would have opened, and resuming opens it then.
class PauseDuringTheStart : public PlaySceneTest {
 protected:
  // GameTime counts down, so a smaller value after three frames means the clock is running. The
  // call moves the world on by those frames.
  bool clockRuns() {
    float before = Timer::timer->GameTime;
    frames(3);
    return Timer::timer->GameTime < before;
  }
  bool pauseShown() const { return Timer::timer->PauseUI && Timer::timer->PauseUI->activeInHierarchy(); }
};

TEST_F(PauseDuringTheStart, HoldsTheBoardUntilResumed) {
  // The lambdas capture nothing, so they convert to plain function pointers and share one table.
  // Each gets the input to act on as an argument.
  const std::pair<const char*, void (*)(eng::Input&)> ways[] = {
      {"focus lost", [](eng::Input& in) { in.focusLost = true; }}, {"back key", [](eng::Input& in) { in.keyPress(eng::Key::Back); }}};
  for (auto [way, act] : ways) {
    // Each way loads the level afresh, so the second starts from an unpaused opening and not from
    // the first one's resumed game.
    loadLevel(kFullBoard);
    frames(10);
    // The case only means something if the pause arrives before play opens, so a board already
    // open after 10 frames stops the test.
    ASSERT_FALSE(playOpen()) << way << ": still starting";
    act(input);
    frame();
    seconds(3);  // past the board's opening
    EXPECT_TRUE(pauseShown()) << way;
    EXPECT_EQ(GameController::action->GameState, Timer::PAUSE) << way;
    EXPECT_FALSE(playOpen()) << way << ": the board stays covered under the pause";
    EXPECT_FALSE(clockRuns()) << way;
    input.keyPress(eng::Key::Back);  // the pause panel's own way back: resume
    frame();
    EXPECT_FALSE(pauseShown()) << way;
    EXPECT_EQ(GameController::action->GameState, Timer::PLAYING) << way;
    // The opening time passed during the pause, so one frame after resuming is enough for the
    // board to be open.
    EXPECT_TRUE(playOpen()) << way;
    EXPECT_TRUE(clockRuns()) << way;
  }
}
