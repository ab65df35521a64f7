// The information screen: its buttons, the help that stops time while it is open, and a back key that does
// nothing.
#include <gtest/gtest.h>

#include "engine/settings.h"
#include "engine/ui.h"
#include "services/HelpManager.h"
#include "services/MoreGameController.h"
#include "tests/shell/shell_test.h"

namespace {

class InfoTest : public shelltest::ShellTest {
 protected:
  // The search result is dereferenced unchecked, so a scene with a HelpManager must be loaded
  // before this is called.
  HelpManager& help() { return *world.findComponent<HelpManager>(); }
};

TEST_F(InfoTest, ButtonsLeadWhereTheySay) {
  struct Case {
    const char* script;
    const char* account;
    const char* scene;
    const char* url;
  };
  const Case cases[] = {
      {"press BtnBack\nwait 0.1\n", "Tallowind", "HomeScene", ""},
      {"press BtnRate\n", "Tallowind", "InfoScene", "https://play.example.com/store/apps/details?id=com.tallowind.brightmoor"},
      {"press BtnOurGames\n", "Tallowind", "InfoScene", "https://play.example.com/store/search?q=pub%3ATallowind&c=apps"},
      {"press BtnOurGames\n", "Two Words", "InfoScene", "https://play.example.com/store/search?q=pub%3ATwo%20Words&c=apps"},
  };
  for (const Case& c : cases) {
    // The setting is global and the last case leaves "Two Words" in it. The ShellTest constructor
    // writes "Tallowind" again for the next test.
    eng::settings().set("publisher_account", c.account);
    open("InfoScene");
    // Requests pile up across cases, so without this the third case would still hold the store
    // address of the second.
    eng::clearUrlRequests();
    playScript(c.script);
    EXPECT_EQ(world.sceneName(), c.scene) << c.script;
    std::vector<std::string> expected;
    // An empty url means that no request at all is expected, so the comparison is then with an
    // empty list.
    if (*c.url) expected.push_back(c.url);
    EXPECT_EQ(urls(), expected) << c.script;
  }
  open("InfoScene");
  playScript("press BtnMoreGame\nwait 0.4\n");
  EXPECT_TRUE(shown("MoreGamePanel"));
  MoreGameController::Instance->DisableMoreGame();
}

TEST_F(InfoTest, BackKeyDoesNothing) {
  open("InfoScene");
  playScript("key Escape\nwait 0.2\n");
  EXPECT_EQ(world.sceneName(), "InfoScene");
  EXPECT_FALSE(world.quitRequested());
}

TEST_F(InfoTest, HelpStopsTimeAndPagesRoundBothWays) {
  open("InfoScene");
  playScript("press BtnHelp\nwait 0.4\n");
  ASSERT_TRUE(shown("objMenuHelp"));
  EXPECT_EQ(world.time().timeScale, 0.f);
  eng::SceneObject* card = world.find("objMenuHelp")->findChild("Card");
  EXPECT_FLOAT_EQ(card->localScale.x, 1.f) << "the help pops in while time stands still";
  const int pages = int(help().arrSpriteGUI.size());
  // The page count is checked first because the steps below need it: with a single page, going
  // back from page 0 would land on page 0 and prove nothing.
  ASSERT_GE(pages, 9);
  EXPECT_EQ(help().curNum, 0);

  playScript("press BtnPre\n");
  EXPECT_EQ(help().curNum, pages - 1) << "before the first page comes the last";
  EXPECT_EQ(help().ImgGUI->sprite, help().arrSpriteGUI.back());
  EXPECT_TRUE(help().arrObjShowCurPage.back()->isOn());
  EXPECT_FALSE(help().arrObjShowCurPage.front()->isOn());
  // Two presses cross the end: with nine pages curNum goes from 8 to 0 and then to 1.
  playScript("press BtnNext\npress BtnNext\n");
  EXPECT_EQ(help().curNum, 1) << "after the last comes the first";
  EXPECT_EQ(help().TxtGUI[0]->text, "Every match on a glowing cell");
  EXPECT_EQ(help().TxtGUI[1]->text, "wears one of its layers away.");

  // Time must run again while the panel is still closing. It is looked for after about 0.2 s, when
  // it is still shown, and after about 0.45 s, when it must be gone.
  playScript("press BtnClose\nwait 0.2\n");
  EXPECT_EQ(world.time().timeScale, 1.f);
  EXPECT_TRUE(shown("objMenuHelp")) << "it shrinks away first";
  playScript("wait 0.25\n");
  EXPECT_FALSE(shown("objMenuHelp"));
}

TEST_F(InfoTest, LeavingWithTimeStoppedStillRunsTheNextScreen) {
  open("InfoScene");
  playScript("press BtnHelp\n");
  ASSERT_EQ(world.time().timeScale, 0.f);
  // The help was never closed, so timeScale is still 0 when the scene changes. One frame later it
  // must be 1.
  world.loadScene("HomeScene");  // however the screen is left
  frame();
  EXPECT_EQ(world.time().timeScale, 1.f);
  playScript("press BtnSettings\nwait 0.5\n");
  EXPECT_TRUE(shown("SettingsPanel"));
}

}  // namespace
