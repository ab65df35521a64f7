// The move finder, the settle check and the rebuild of a board without a move.
#include <gtest/gtest.h>

#include "board/JewelSpawner.h"
#include "board/SpawnController.h"
#include "engine/log.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/GameController.h"
#include "play/NoMoreMoveController.h"
#include "play/Supporter.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
// The countdown that looks for a move once the board has settled. Tests shorten its DELAY and
// enable it by hand instead of waiting for a real drop to arm it.
Countdown& settleCheck() { return *GameController::action->drop->scriptNoMoreMoveC; }
}  // namespace

class MoveFinder : public PlaySceneTest {};

// The return value of isNoMoreMove is true when a move exists, while the isNomove field says the
// opposite. On success AvaiableMove holds the mover first and its partner second.
TEST_F(MoveFinder, Rules) {
  struct Case {
    const char* what;
    std::vector<std::string> level;
    std::initializer_list<KindAt> kinds;
    bool move;
    BoardPlace mover, partner;
  };
  // In most rows (3,5) would drop to (3,4) to join kind 0 jewels in row 4, and the level text then
  // blocks it: 15 puts ice on a cell and 14 a lock. In the last row, (3,4) moved up to (3,5) must
  // not count its own old place along with (3,3) as a line of three.
  const Case cases[] = {
      {"the striped board has none", kFullBoard, {}, false, {}, {}},
      {"beside a magic jewel", kFullBoard, {{3, 4, kMagicJewelType}}, true, {2, 4}, {3, 4}},
      {"two of a kind on one side", kFullBoard, {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}}, true, {3, 5}, {3, 4}},
      {"one on each side", kFullBoard, {{2, 4, 0}, {4, 4, 0}, {3, 5, 0}}, true, {3, 5}, {3, 4}},
      {"a mover on ice never moves", boardWith(5, "1,1,1,15,1,1,1"), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}}, false, {}, {}},
      {"a place with an effect is no candidate", boardWith(4, "1,1,1,15,1,1,1"), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}},
       false, {}, {}},
      {"a locked neighbour continues no line", boardWith(4, "1,1,1,1,14,1,1"), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}},
       false, {}, {}},
      {"moving up away from its own kind", kFullBoard, {{3, 3, 0}, {3, 4, 0}}, false, {}, {}},
  };
  for (const Case& c : cases) {
    openLevel(c.level);
    KindPicture picture = with(stripes(), c.kinds);
    // Obstacles can leave cells without a jewel when the level opens. Those are blanked in the
    // picture, because a digit asks paint for a jewel to change. Row 8 - y is used since the
    // picture's first row is the top of the board.
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y)
        if (!at(x, y)) picture[size_t(8 - y)][size_t(x)] = ' ';
    paint(picture);
    Supporter& finder = *Supporter::sp;
    EXPECT_EQ(finder.isNoMoreMove(), c.move) << c.what;
    EXPECT_EQ(finder.isNomove, !c.move) << c.what;
    if (c.move) {
      EXPECT_EQ(toPlace(finder.AvaiableMove[0]), c.mover) << c.what;
      EXPECT_EQ(toPlace(finder.AvaiableMove[1]), c.partner) << c.what;
      EXPECT_EQ(finder.AvaiableObj[0].get(), at(c.mover.x, c.mover.y)) << c.what;
    } else {
      // The hint works from AvaiableObj, so a search that finds nothing must leave it empty.
      EXPECT_FALSE(finder.AvaiableObj[0]) << c.what << ": nothing kept for the hint";
    }
  }
}

// The star takes the place of the mover beside the magic jewel at (3,4), and the finder must
// report it just as it would an ordinary jewel.
TEST_F(MoveFinder, StarBesideMagicCountsAsAMove) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{3, 4, kMagicJewelType}}));
  JewelSpawner::spawn->SpawnStar({2, 4});
  ASSERT_TRUE(Supporter::sp->isNoMoreMove());
  EXPECT_EQ(toPlace(Supporter::sp->AvaiableMove[0]), (BoardPlace{2, 4}));
}

TEST_F(MoveFinder, PeriodicSearchEveryFiveSecondsWhilePlaying) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}}));
  Supporter& finder = *Supporter::sp;
  finder.AvaiableObj = {};
  // Shortens the wait for the next search: at 0.4 s the pair is still empty, at 0.6 s it is
  // filled.
  finder.SP_DELAY = 0.5f;
  seconds(0.4f);
  EXPECT_FALSE(finder.AvaiableObj[0]);
  seconds(0.2f);
  EXPECT_EQ(finder.AvaiableObj[0].get(), at(3, 5)) << "searched when the countdown ran out";
  // The countdown restarted at 5 about 0.1 s ago at most, hence the tolerance. RefreshTime below
  // sets it to exactly 5.
  EXPECT_NEAR(finder.SP_DELAY, 5.f, 0.1f);
  finder.RefreshTime();
  EXPECT_EQ(finder.SP_DELAY, 5.f);
}

TEST_F(MoveFinder, SettleCheckWaitsForFallingJewels) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}}));
  // Marks one jewel as falling without moving it, so the check finds the board unsettled for as
  // long as the test wants.
  at(0, 0)->isMove = true;
  settleCheck().DELAY = 0.1f;
  settleCheck().setEnabled(true);
  seconds(0.2f);
  EXPECT_TRUE(settleCheck().enabled()) << "still armed while a jewel falls";
  // The check ran out at about 0.1 s and was set to 0.7 s, so roughly 0.6 s remain after 0.2 s.
  // Without the re-arming the value would be near zero.
  EXPECT_GT(settleCheck().DELAY, 0.5f) << "re-armed for 0.7 s";
  at(0, 0)->isMove = false;
  // Longer than what is left of the 0.7 s, so the check runs once more, finds the board at rest
  // and switches itself off.
  seconds(0.8f);
  EXPECT_FALSE(settleCheck().enabled());
}

TEST_F(MoveFinder, ArcadeBoardWithoutAMoveIsRebuiltAroundItsSpecials) {
  openLevel(kFullBoard);
  paint(stripes());
  // The stripes give (1,1) the kind 3 + (1 + 1) % 3 = 5, so only the power of this jewel changes.
  setKind(1, 1, 5, code(Power::BOOM));  // its stripe's kind: still no move
  JewelObj* special = at(1, 1);
  JewelSpawner::spawn->SpawnStar({5, 5});
  JewelObj* star = at(5, 5);
  settleCheck().DELAY = 0.05f;
  settleCheck().setEnabled(true);
  frames(5);
  EXPECT_TRUE(Timer::timer->Nomove->activeSelf()) << "the no-move banner";
  EXPECT_FALSE(TimerUpdate::Instance->bIsAllowUpdateTick) << "the clock stops";
  EXPECT_TRUE(Timer::timer->NoSelect->activeSelf());
  // Both conditions are needed: the rebuild must be over and the banner gone before the new board,
  // the clock and the cover are checked.
  ASSERT_TRUE(stepUntil([] { return !JewelSpawner::spawn->m_bIsRespawning && !Timer::timer->Nomove->activeSelf(); },
                        4.f));
  EXPECT_TRUE(Supporter::sp->isNoMoreMove()) << "the new board has a move";
  EXPECT_EQ(at(5, 5), star) << "the star keeps its place";
  // The special's place is compared only while it is still on the board; the star's place is
  // checked in any case.
  if (special->alive() && special->onTheBoard()) {
    EXPECT_EQ(at(1, 1), special) << "the special jewel keeps its place";
  }
  EXPECT_TRUE(TimerUpdate::Instance->bIsAllowUpdateTick);
  EXPECT_FALSE(Timer::timer->NoSelect->activeSelf());
}

TEST_F(MoveFinder, ClassicBoardWithoutAMoveIsLost) {
  openLevel(kFullBoard, MODE_CLASSIC);
  paint(stripes());
  eng::LogCapture log;
  settleCheck().DELAY = 0.05f;
  settleCheck().setEnabled(true);
  frames(5);
  EXPECT_TRUE(log.contains("LOSE"));
  EXPECT_EQ(GameController::action->GameState, Timer::LOST);
  // Arms the check again on the lost board, which still has no move. The log must go on holding a
  // single LOSE.
  settleCheck().DELAY = 0.05f;
  settleCheck().setEnabled(true);
  frames(5);
  EXPECT_EQ(log.count("LOSE"), 1) << "a lost game is not lost again";
}

// A Classic board that runs out of moves once the level's target is reached moves on to the next level.
TEST_F(MoveFinder, ClassicBoardWithoutAMoveAtTheTargetLevelsUp) {
  struct Case {
    int64_t score;  // level 2: the target is 10000
    bool levelUp;
  };
  // The two scores lie at the target and just under it: 10000 wins and leads to level 3, 9990
  // loses and stays at level 2.
  for (const Case c : {Case{10000, true}, Case{9990, false}}) {
    openLevel(kFullBoard, MODE_CLASSIC);
    paint(stripes());
    PLayerInfo::Info->Score = c.score;
    // Both cases write to the same log, so it is emptied before the check that this case is about.
    log.clear();
    settleCheck().DELAY = 0.05f;
    settleCheck().setEnabled(true);
    frames(5);
    EXPECT_EQ(log.contains("LOSE"), !c.levelUp) << c.score;
    EXPECT_EQ(GameController::action->GameState, c.levelUp ? Timer::WIN : Timer::LOST) << c.score;
    // The state changes at once, but the level number is read only after the move to the next
    // level has had time to happen.
    seconds(1.1f);
    EXPECT_EQ(PLayerInfo::MapPlayer.Level, c.levelUp ? 3 : 2) << c.score;
  }
}
