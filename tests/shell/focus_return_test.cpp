// Keyboard focus through the game's panels: a panel opened from a focused button holds the ring while it is
// open, and when it closes the ring is back on the button that opened it, not on the screen's main button.
#include <cmath>
#include <functional>
#include <string>

#include "engine/focus.h"
#include "engine/focus_region.h"
#include "engine/focus_targets.h"
#include "engine/ui_system.h"
#include "flow/CameraMovement.h"
#include "flow/MapFocus.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "tests/shell/shell_test.h"

namespace {

using eng::Key;

class FocusReturnTest : public shelltest::ShellTest {
 protected:
  FocusReturnTest() : focus(eng::FocusSystem::install(world)) {}

  void key(Key k) {
    input.keyPress(k);
    frame();
    frames(20);  // a panel pops in or shrinks away meanwhile
  }
  void back() {
    input.keyPress(Key::Back);
    frame();
    frames(40);
  }
  std::string focused() const { return focus.focused() ? focus.focused()->name() : ""; }

  // Walks the ring to the target of that name with the arrows, as a player would; false if it cannot get there.
  bool focusOn(const std::string& name) {
    if (!focus.shown()) key(Key::Down);
    for (int step = 0; step < 16 && focused() != name; ++step) {
      std::vector<eng::FocusTarget> targets = eng::collectFocusTargets(world, eng::UiSystem::install(world));
      const eng::FocusTarget* from = eng::findTarget(targets, focus.focused());
      const eng::FocusTarget* to = nullptr;
      for (const eng::FocusTarget& t : targets)
        if (t.object->name() == name) to = &t;
      if (!from || !to) return false;
      eng::Vec2 a = eng::centreOf(from->region ? from->region->cursorBounds() : from->bounds);
      eng::Vec2 d = eng::centreOf(to->bounds) - a;
      bool across = std::abs(d.x) > std::abs(d.y) ? step % 4 != 3 : step % 4 == 3;  // now and then the other way
      key(across ? (d.x < 0 ? Key::Left : Key::Right) : (d.y < 0 ? Key::Down : Key::Up));
    }
    return focused() == name;
  }
  int state() const { return GameController::action ? GameController::action->GameState : -1; }

  eng::FocusSystem& focus;
};

TEST_F(FocusReturnTest, EveryPanelGivesTheRingBackToTheButtonThatOpenedIt) {
  struct Case {
    const char* scene;
    const char* opener;
    const char* panel;
    const char* closeButton;  // pressed with the focus; none: the back key closes the panel
  };
  const Case cases[] = {
      {"HomeScene", "BtnSettings", "SettingsPanel", nullptr},
      {"HomeScene", "BtnSettings", "SettingsPanel", "BtnClose"},
      {"HomeScene", "BtnMoreGame", "MoreGamePanel", nullptr},
      {"HomeScene", "BtnExit", "ExitPopup", nullptr},
      {"HomeScene", "BtnRestore", "RestoreConfirm", "BtnKeep"},
      {"InfoScene", "BtnHelp", "objMenuHelp", "BtnClose"},
      {"InfoScene", "BtnMoreGame", "MoreGamePanel", "BtnClose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.opener + (c.closeButton ? " closed by " : " closed by the back key") +
                 (c.closeButton ? c.closeButton : ""));
    open(c.scene);
    frames(30);
    ASSERT_TRUE(focusOn(c.opener)) << "on " << focused();
    key(Key::Enter);
    ASSERT_TRUE(shown(c.panel));
    EXPECT_NE(focused(), c.opener) << "the panel holds the ring";
    if (c.closeButton) {
      ASSERT_TRUE(focusOn(c.closeButton)) << "on " << focused();
      key(Key::Enter);
    } else {
      back();
    }
    EXPECT_TRUE(stepUntil([&] { return !shown(c.panel); }, 2));
    frame();
    EXPECT_EQ(focused(), c.opener);
    EXPECT_TRUE(focus.shown());
  }
}

// The fresh-start question opens with the ring on its harmless answer: a second quick Enter keeps the progress.
TEST_F(FocusReturnTest, TheFreshStartQuestionOpensOnKeepingTheProgress) {
  open("HomeScene");
  frames(30);
  ASSERT_TRUE(focusOn("BtnRestore"));
  input.keyPress(Key::Enter);
  input.keyPress(Key::Enter);  // twice on one slow frame
  frame();
  frames(20);
  EXPECT_EQ(focused(), "BtnKeep");
  EXPECT_TRUE(stepUntil([&] { return !shown("RestoreConfirm"); }, 2)) << "the second press kept the progress";
  EXPECT_FALSE(log.contains("before the fresh start")) << "nothing erased";
  frame();
  EXPECT_EQ(focused(), "BtnRestore");
}

// The feedback question takes the settings panel's place: closed, the ring is on the home screen's settings
// button under both.
TEST_F(FocusReturnTest, TheFeedbackQuestionGivesTheRingBackToTheSettingsButton) {
  open("HomeScene");
  frames(30);
  ASSERT_TRUE(focusOn("BtnSettings"));
  key(Key::Enter);
  ASSERT_TRUE(focusOn("BtnFeedback"));
  key(Key::Enter);
  ASSERT_TRUE(shown("ControlSettingMenu"));
  ASSERT_FALSE(shown("SettingsPanel"));
  EXPECT_EQ(focused(), "BtnSatisfied");
  back();
  ASSERT_FALSE(shown("ControlSettingMenu"));
  EXPECT_EQ(focused(), "BtnSettings");
}

TEST_F(FocusReturnTest, TheMapsLevelPopUpGivesTheRingBackToTheLevelOnTheMap) {
  open("HomeScene");
  frames(30);
  ASSERT_TRUE(focusOn("BtnMap"));
  key(Key::Enter);
  auto popUp = [] { return CameraMovement::mcamera && CameraMovement::mcamera->isPopup; };
  ASSERT_TRUE(stepUntil([&] { return world.sceneName() == "MapScene" && popUp(); }, 8)) << "the first visit opens level 1";
  back();
  ASSERT_EQ(focused(), "MapFocus");
  MapFocus* map = world.findComponent<MapFocus>();
  ASSERT_NE(map, nullptr);
  eng::SceneObject* level = map->stop();
  ASSERT_NE(level, nullptr);
  key(Key::Enter);
  ASSERT_TRUE(popUp());
  ASSERT_TRUE(focusOn("BtnClose"));
  key(Key::Enter);
  EXPECT_FALSE(popUp());
  EXPECT_EQ(focused(), "MapFocus");
  EXPECT_EQ(map->stop(), level);
  EXPECT_TRUE(map->Highlight->activeSelf());
}

TEST_F(FocusReturnTest, ThePausePanelGivesTheRingBackToThePauseButtonWhenResumed) {
  open("HomeScene");
  frames(30);
  ASSERT_TRUE(focusOn("BtnClassic"));
  key(Key::Enter);
  ASSERT_TRUE(stepUntil([&] { return world.sceneName() == "PlayScene" && state() == Timer::PLAYING; }, 5));
  ASSERT_TRUE(focusOn("BtnPause")) << "on " << focused();
  key(Key::Enter);
  ASSERT_EQ(state(), Timer::PAUSE);
  ASSERT_EQ(focused(), "BtnResume");
  key(Key::Enter);
  EXPECT_EQ(state(), Timer::PLAYING);
  EXPECT_TRUE(stepUntil([&] { return !shown("PauseUI"); }, 2));
  frame();
  EXPECT_EQ(focused(), "BtnPause");

  // Paused with the back key while the ring is on the board: resumed, the ring is on the board again.
  ASSERT_TRUE(focusOn("GameController"));
  back();
  ASSERT_EQ(state(), Timer::PAUSE);
  back();
  EXPECT_EQ(state(), Timer::PLAYING);
  EXPECT_TRUE(stepUntil([&] { return !shown("PauseUI"); }, 2));
  frame();
  EXPECT_EQ(focused(), "GameController");
}

}  // namespace
