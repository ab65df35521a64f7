// A panel opened over the home or information screen takes the place of the screen's own title: the title
// hides while any panel is open (a panel opened from another counts too) and is back once the last closes.
#include <gtest/gtest.h>

#include "services/AdsGameController.h"
#include "services/MoreGameController.h"
#include "tests/shell/shell_test.h"

namespace {

using shelltest::ShellTest;

class ScreenTitleTest : public ShellTest {
 protected:
  // The cross-promotion screens outlive the scene: closed from code, at once, between cases.
  void closeCrossPromotion() {
    if (MoreGameController* more = MoreGameController::Instance.get()) more->DisableMoreGame();
    if (AdsGameController* exit = AdsGameController::Instance.get()) exit->OnClickBtn_Close();
  }
};

TEST_F(ScreenTitleTest, HidesWhilePanelsAreOpenAndComesBackAfterTheLast) {
  struct Case {
    const char* scene;
    const char* title;  // the screen's title piece that must give way
    const char* open;   // the script that opens the panel(s)
    const char* panel;  // what is shown then
    const char* close;  // the script that closes them again ("" when closed from code)
  };
  const Case cases[] = {
      {"HomeScene", "TitleBanner", "press BtnSettings\nwait 0.5\n", "SettingsPanel", "press BtnClose\nwait 0.6\n"},
      {"HomeScene", "TitleBanner", "press BtnRestore\nwait 0.5\n", "RestoreConfirm", "press BtnKeep\nwait 0.6\n"},
      // The settings panel hands over to the feedback panel: one shown as the other hides.
      {"HomeScene", "TitleBanner", "press BtnSettings\nwait 0.5\npress BtnFeedback\nwait 0.5\n", "ControlSettingMenu",
       "press BtnClose\nwait 0.6\n"},
      {"HomeScene", "TitleBanner", "press BtnExit\nwait 0.5\n", "ExitPopup", ""},
      {"HomeScene", "TitleBanner", "press BtnMoreGame\nwait 0.5\n", "MoreGamePanel", ""},
      {"InfoScene", "About", "press BtnHelp\nwait 0.5\n", "objMenuHelp", "press BtnClose\nwait 0.6\n"},
  };
  for (const Case& c : cases) {
    open(c.scene);
    ASSERT_TRUE(shown(c.title)) << c.scene;
    playScript(c.open);
    ASSERT_TRUE(shown(c.panel)) << c.open;
    EXPECT_FALSE(shown(c.title)) << c.open << ": the title shows behind the panel";
    if (*c.close)
      playScript(c.close);
    else
      closeCrossPromotion();
    frame();
    EXPECT_FALSE(shown(c.panel)) << c.close;
    EXPECT_TRUE(shown(c.title)) << c.open << c.close << ": the title did not come back";
    closeCrossPromotion();
  }
}

}  // namespace
