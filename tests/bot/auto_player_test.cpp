// The bot in a play scene: it moves only through the player's touch path, thinks before it moves, declines the
// revive offer and ends at the results panel; a whole level is played to a win.
#include <gtest/gtest.h>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "bot_fixture.h"
#include "flow/Timer.h"
#include "play/AutoPlayer.h"
#include "play/GameController.h"

using namespace bottest;

namespace {

class Bot : public BotFixture {
 protected:
  // Called once the level is open, so the bot's thinking pause is measured from here.
  AutoPlayer& addBot() { return world.createObject("AutoPlayer").addComponent<AutoPlayer>(); }

  // One line to make, on the three layered cells of the bottom row; kinds elsewhere make none.
  void startWithOneLine() {
    // The last text row is y = 0, so the three codes 2 lie at x = 0 to 2 on the bottom.
    std::vector<std::string> codes(9, "1111111");
    codes[8] = "2221111";
    openLevel(codes);
    std::vector<std::string> picture = stripes();
    // Kind 0 now stands at (0,0), (1,0) and (2,1). Swapping (2,1) with (2,0) completes the row of
    // three.
    picture[8][0] = picture[8][1] = picture[7][2] = '0';
    paint(picture);
  }

  // A cell type above 1 still has a layer, so the count falls from 3 to 0 once the line has been
  // made.
  static int layeredLeft() {
    int n = 0;
    for (int x = 0; x < 3; ++x)
      if (GribManager::cell->GribCellObj[x][0]->cell.CellType > 1) ++n;
    return n;
  }

  // An unset reference counts as not shown, and so does an object whose parent is hidden.
  static bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }
};

}  // namespace

TEST_F(Bot, ThinksThenMakesTheMoveByTouch) {
  startWithOneLine();
  AutoPlayer& bot = addBot();
  // Stops 0.05 s, or three frames, short of the shortest pause, so any move counted here came too
  // early.
  seconds(AutoPlayer::MIN_THINK - 0.05f);
  EXPECT_EQ(bot.movesMade(), 0) << "no move before the pause";
  EXPECT_EQ(layeredLeft(), 3);
  ASSERT_TRUE(stepUntil([&] { return bot.movesMade() == 1; }, 1.f));
  ASSERT_TRUE(stepUntil([] { return layeredLeft() == 0; }, 1.f)) << "the line on the layered cells was not made";
}

TEST_F(Bot, MakesNoMoveWhileTheBoardRefusesInput) {
  startWithOneLine();
  AutoPlayer& bot = addBot();
  GameController::action->DisbaleMoveJewel();
  seconds(2.f);
  EXPECT_EQ(layeredLeft(), 3);
  EXPECT_EQ(GameController::action->Pointer.get(), nullptr) << "a tap got through while input was off";
  GameController::action->EnableMoveJewel();
  EXPECT_TRUE(stepUntil([] { return layeredLeft() == 0; }, 2.f));
  EXPECT_GE(bot.movesMade(), 1);
}

TEST_F(Bot, DeclinesTheReviveAndStopsAtTheLosePanel) {
  startWithOneLine();
  Timer& timer = *Timer::timer;
  AutoPlayer& bot = addBot();
  // Lets the level's clock run out almost at once. LoseUI can then appear only if the revive offer
  // does not hold things up.
  timer.GameTime = 0.05f;
  ASSERT_TRUE(stepUntil([&] { return shown(timer.LoseUI); }, 5.f)) << "the level never ended";
  EXPECT_FALSE(shown(timer.ReviveMenuUI));
  EXPECT_EQ(GameController::action->GameState, Timer::LOST);
  EXPECT_TRUE(AutoPlayer::resultsShown());
  int moves = bot.movesMade();
  seconds(2.f);
  EXPECT_EQ(bot.movesMade(), moves) << "the bot played on behind the results panel";
  // Two seconds were stepped since the panel appeared; 1.9 leaves room for a few frames of
  // difference.
  EXPECT_GT(bot.secondsAtResults(), 1.9f);
}

TEST_F(Bot, ClosesTheHelpPanelOfTheFirstLevel) {
  openAssetLevel(1);
  AutoPlayer& bot = addBot();
  Timer& timer = *Timer::timer;
  ASSERT_TRUE(stepUntil([&] { return shown(timer.objMenuHelp); }, 3.f)) << "level 1 shows its help";
  // The limit is about six frames, so the help must be closed almost immediately.
  EXPECT_TRUE(stepUntil([&] { return !shown(timer.objMenuHelp); }, 0.1f));
  EXPECT_TRUE(stepUntil([&] { return bot.movesMade() >= 3; }, 20.f));
}

TEST_F(Bot, PlaysARealLevelToTheWinPanel) {
  openAssetLevel(3);
  AutoPlayer& bot = addBot();
  Timer& timer = *Timer::timer;
  // The 300 s are game time, and stepping ends as soon as the results show.
  ASSERT_TRUE(stepUntil([&] { return AutoPlayer::resultsShown(); }, 300.f)) << "no results after 300 s";
  EXPECT_TRUE(shown(timer.WinUI));
  EXPECT_EQ(GameController::action->GameState, Timer::WIN);
  EXPECT_GT(bot.movesMade(), 5);
}
