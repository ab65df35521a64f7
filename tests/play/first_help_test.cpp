// The help pages a player meets in play: the rules on the first level, a lock or ice the first time a level
// has one, a special jewel the first time one is made; each once, holding the board while it is read.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/BoardCoords.h"
#include "engine/prefs.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "scenes/help_panel.h"
#include "services/HelpManager.h"
#include "tests/support/play_scene_test.h"

namespace {

using namespace testsupport;

class FirstHelp : public PlaySceneTest {
 protected:
  bool shown(const eng::Ref<eng::SceneObject>& panel) const { return panel && panel->activeInHierarchy(); }
  HelpManager& pagesOf(const eng::Ref<eng::SceneObject>& panel) { return *panel->getComponent<HelpManager>(); }
  int state() const { return GameController::action->GameState; }
};

TEST_F(FirstHelp, ALockAndIceAreExplainedTheFirstTimeALevelHasThem) {
  struct Case {
    const char* row;
    size_t pages;
    const char* key;
  };
  for (Case c : {Case{"1,1,14,1,1,1,1", 1, "HELP_LOCK"}, Case{"1,15,1,1,1,1,14", 1, "HELP_ICE"} /* the lock is known by now */,
                 Case{"1,1,14,1,15,1,1", 0, nullptr}}) {
    openLevel(boardWith(4, c.row));
    seconds(2.f);
    ASSERT_TRUE(Timer::timer);
    if (c.pages == 0) {
      EXPECT_FALSE(shown(hud.helpPanel)) << "seen before: " << c.row;
      continue;
    }
    ASSERT_TRUE(shown(hud.helpPanel)) << c.row;
    EXPECT_EQ(pagesOf(hud.helpPanel).arrSpriteGUI.size(), c.pages) << c.row;
    EXPECT_EQ(state(), Timer::PAUSE) << "the board waits while it is read";
    EXPECT_EQ(eng::prefs().getInt(c.key, 0), 1);
  }
}

// The committed first levels and the help agree: each thing's page comes on the level that brings it in.
TEST_F(FirstHelp, TheFirstTwentyLevelsShowEachPageWhereItsThingFirstComes) {
  using content::HelpPage;
  auto captions = [](std::initializer_list<HelpPage> pages) {
    std::vector<std::string> out;
    for (HelpPage p : pages) out.emplace_back(scenes::helpCaption(p));
    return out;
  };
  const std::map<int, std::vector<std::string>> expected{
      {1, captions({HelpPage::Match, HelpPage::Layers, HelpPage::Star})},
      {9, captions({HelpPage::Lock})},
      {12, captions({HelpPage::Ice})}};
  std::map<int, std::vector<std::string>> seen;
  for (int level = 1; level <= 20; ++level) {
    loadPlayScene(MODE_ARCADE, level);
    if (stepUntil([&] { return shown(hud.helpPanel); }, 4.f)) seen[level] = pagesOf(hud.helpPanel).arrTextGUI;
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(FirstHelp, TheFirstBoomIsExplainedOnce) {
  for (int round = 0; round < 2; ++round) {
    openLevel(kFullBoard);
    paint(with(stripes(), {{0, 4, 1}, {1, 4, 1}, {3, 4, 1}, {2, 5, 1}}));
    swap({2, 5}, {2, 4});
    ASSERT_TRUE(stepUntil([&] { return at(2, 4) != nullptr && at(2, 4)->jewel.JewelPower == 1; }, 1.f));
    frame();
    if (round == 0) {
      ASSERT_TRUE(shown(hud.powerHelpPanel)) << "a Boom jewel for the first time";
      EXPECT_EQ(pagesOf(hud.powerHelpPanel).TxtGUI[0]->text, "Match 4 for a Boom jewel:");
      EXPECT_EQ(state(), Timer::PAUSE);
      pagesOf(hud.powerHelpPanel).OnClickBtn_Close();
      EXPECT_EQ(state(), Timer::PLAYING);
      EXPECT_TRUE(GameController::action->isAllowMoveJewel);
    } else {
      EXPECT_FALSE(shown(hud.powerHelpPanel)) << "the second time it is known";
    }
  }
}

}  // namespace
