// Drop and refill: when the board falls, where jewels land, how new jewels come in.
#include <gtest/gtest.h>

#include "board/JewelSpawner.h"
#include "board/SpawnController.h"
#include "common/Ulti.h"
#include "engine/animation.h"
#include "engine/collider.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;


class Drop : public PlaySceneTest {};

TEST_F(Drop, BoardFallsAboutPointSixTwoSecondsAfterTheLastDestruction) {
  openLevel(kFullBoard);
  // Each triple is column, row, kind. The swap brings the kind 0 jewel from (2,1) down beside
  // those at (0,0) and (1,0), which clears the bottom row in columns 0 to 2.
  paint(with(stripes(), {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
  JewelObj* above0 = at(0, 1);
  JewelObj* top1 = at(1, 8);
  swap({2, 1}, {2, 0});
  int waited = 0;
  // Counts frames of 1/60 s until the jewel from row 1 is booked in row 0: 36 frames are 0.6 s and
  // 39 are 0.65 s. The limit of 120 ends the loop if the board never falls.
  while (at(0, 0) != above0 && waited < 120) {
    frame();
    ++waited;
  }
  EXPECT_GE(waited, 36) << "not before 0.6 s";
  EXPECT_LE(waited, 39) << "by 0.65 s";
  EXPECT_EQ(at(1, 7), top1);
  for (int x = 0; x < 3; ++x) {
    JewelObj* fresh = at(x, 8);
    ASSERT_NE(fresh, nullptr) << "a new jewel for column " << x;
    // The new jewel is already booked in row 8 while its picture is still near height 10. It may
    // have moved for a frame by now, hence a range and not exactly 10.
    EXPECT_GT(fresh->object().localPosition.y, 9.8f) << "falls in from row 10";
    EXPECT_LE(fresh->object().localPosition.y, 10.f);
    EXPECT_TRUE(fresh->isMove);
  }
  EXPECT_EQ(at(3, 8)->object().localPosition.y, 8.f) << "other columns get nothing";
  seconds(0.5f);
  EXPECT_EQ(at(0, 8)->object().localPosition.y, 8.f) << "landed";
}

TEST_F(Drop, NewJewelsStackOneRowApartAndLandInOrder) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{3, 0, 1}, {3, 1, 1}, {2, 2, 1}}));
  JewelObj* survivor = at(3, 3);
  // Completes a column of three at rows 0 to 2. The jewel from row 3 falls to row 0, the others
  // follow, and places 6, 7 and 8 are left for new jewels.
  swap({2, 2}, {3, 2});
  ASSERT_TRUE(stepUntil([&] { return at(3, 0) == survivor; }, 1.f));
  float start[3];
  for (int k = 0; k < 3; ++k) {
    JewelObj* fresh = at(3, 6 + k);
    ASSERT_NE(fresh, nullptr);
    start[k] = fresh->object().localPosition.y;
  }
  EXPECT_NEAR(start[1] - start[0], 1.f, 1e-3f) << "rows 10, 11, 12 for places 6, 7, 8";
  EXPECT_NEAR(start[2] - start[1], 1.f, 1e-3f);
  EXPECT_LE(start[0], 10.f);
  EXPECT_GT(start[0], 9.8f);
}

TEST_F(Drop, LockPinsItsJewelAndBlocksTheColumn) {
  openLevel(boardWith(4, "1,1,1,14,1,1,1"));
  JewelObj* pinned = at(3, 4);
  JewelObj* over = at(3, 5);
  for (int y = 0; y < 4; ++y) ASSERT_EQ(at(3, y), nullptr);
  // Kind -1 stands for a cell with no jewel, here the four below the lock. The swap then makes a
  // line in row 7, columns 2 to 4, so the gap opens above the lock.
  paint(with(stripes(), {{3, 0, -1}, {3, 1, -1}, {3, 2, -1}, {3, 3, -1}, {2, 7, 2}, {4, 7, 2}, {3, 8, 2}}));
  swap({3, 8}, {3, 7});
  seconds(1.5f);
  EXPECT_EQ(at(3, 4), pinned) << "the jewel on the lock stays";
  EXPECT_EQ(at(3, 5), over) << "nothing falls past the lock";
  for (int y = 0; y < 4; ++y) EXPECT_EQ(at(3, y), nullptr) << "below the lock nothing is refilled: row " << y;
  EXPECT_NE(at(3, 8), nullptr) << "above it the column is refilled";
}

TEST_F(Drop, JewelOnIceFalls) {
  openLevel(boardWith(4, "1,1,1,15,1,1,1"));
  paint(with(stripes(), {{2, 2, 2}, {4, 2, 2}, {3, 3, 2}}));
  JewelObj* iced = at(3, 4);
  // The line is in row 2, below the ice. Clearing it leaves one gap in column 3, so the jewel on
  // the ice at row 4 must come down to row 3.
  swap({3, 3}, {3, 2});
  seconds(1.2f);
  EXPECT_EQ(at(3, 3), iced) << "ice stops lines, not falls";
}

TEST_F(Drop, JewelsFallPastHoles) {
  openLevel(boardWith(3, "1110111"));
  paint(with(stripes(), {{3, 3, -1}}));
  JewelObj* five = at(3, 5);
  JewelObj* six = at(3, 6);
  // Leaves the jewels at rows 0, 5, 6, 7 and 8 around the hole at row 3. Those from 5 and 6 fill
  // rows 1 and 2, passing the hole. With no swap made, the test starts the fall itself.
  for (int y : {1, 2, 4}) at(3, y)->Destroy();
  GameController::action->dropjewel();
  seconds(1.0f);
  EXPECT_EQ(at(3, 1), five);
  EXPECT_EQ(at(3, 2), six);
  EXPECT_EQ(at(3, 3), nullptr);
}

TEST_F(Drop, LandedJewelIsUntouchableForPointTwoSeconds) {
  openLevel(kFullBoard);
  paint(stripes());
  at(3, 0)->Destroy();
  GameController::action->dropjewel();
  JewelObj* faller = at(3, 1);
  auto* collider = faller->getComponent<eng::Collider2D>();
  ASSERT_TRUE(stepUntil([&] { return faller->isMove; }, 1.f));
  EXPECT_FALSE(collider->enabled());
  // Landing is an exact 0, the final height, which starts the count. Ten frames later is 0.17 s
  // and three more make 0.22 s, one look on each side of the 0.2 s.
  ASSERT_TRUE(stepUntil([&] { return faller->object().localPosition.y == 0.f; }, 1.f));
  frames(10);
  EXPECT_FALSE(collider->enabled()) << "0.17 s after landing";
  frames(3);
  EXPECT_TRUE(collider->enabled()) << "0.22 s after landing";
  EXPECT_FALSE(faller->isMove);
}

TEST_F(Drop, TimeJewelsOnlyInArcade) {
  struct Case {
    bool arcade;
    bool expectTime;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    openLevel(kFullBoard, c.arcade ? MODE_ARCADE : MODE_CLASSIC);
    int timeJewels = 0;
    // Time jewels come by chance, so one board proves little. Thirty full boards of 63 give 1890
    // draws, and the list of special jewels must hold no time jewel in either mode.
    for (int round = 0; round < 30; ++round) {
      JewelSpawner::spawn->RemakeGrib();
      GameController::action->drop->Spawn();
      for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 9; ++y) timeJewels += at(x, y)->jewel.JewelPower == code(Power::TIME);
      for (auto& special : JewelSpawner::spawn->GetListSpecialJewels())
        EXPECT_NE(special->jewel.JewelPower, code(Power::TIME));
      frame();
    }
    EXPECT_EQ(timeJewels > 0, c.expectTime) << (c.arcade ? "Arcade" : "Classic") << " made " << timeJewels;
  }
}

TEST_F(Drop, SlideEndsAtTheTargetWithItsAnimationOff) {
  openLevel(kFullBoard);
  eng::SceneObject& o = at(0, 0)->object();
  Ulti::MoveTo(o, {0.f, 3.f}, 0.2f);
  // A slide of 0.2 s takes 12 frames of 1/60 s, and the thirteenth leaves room for rounding. The
  // height must then equal the target exactly.
  frames(13);
  EXPECT_EQ(o.localPosition.y, 3.f);
  EXPECT_FALSE(o.getComponent<eng::Animation>()->enabled());
  Ulti::MoveTo(o, {0.f, 0.f}, 0.2f);
  frames(13);
  EXPECT_EQ(o.localPosition.y, 0.f) << "a second slide switches it on again";
}
