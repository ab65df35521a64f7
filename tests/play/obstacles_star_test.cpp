// Layered cells, locks and ice, and the star objective.
#include <gtest/gtest.h>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
// The column comes first, then the row, and row 0 is the bottom of the board.
CellObj* cellAt(int x, int y) { return GribManager::cell->GribCellObj[x][y].get(); }
GameController& controller() { return *GameController::action; }
}  // namespace

class Obstacles : public PlaySceneTest {};

// Row 4 holds ice at column 1, a two-layer cell at 2 and a lock at 3, so one destroyed jewel tests
// its own cell and both neighbours. It also takes the last layered cell, which makes the star due:
// isShowStar is set at once, isStar only when the star arrives.
TEST_F(Obstacles, DestroyedJewelPeelsItsCellAndHitsItsNeighbours) {
  openLevel(boardWith(4, "1,15,2,14,1,1,1"));
  // Entries of -1 become blanks, where no jewel is expected: the four cells under the lock in
  // column 3 are empty.
  paint(with(stripes(), {{3, 0, -1}, {3, 1, -1}, {3, 2, -1}, {3, 3, -1}}));
  at(2, 4)->Destroy();
  EXPECT_EQ(cellAt(2, 4)->cell.CellType, 1) << "one layer off at once";
  EXPECT_EQ(cellAt(3, 4)->cell.CellEffect, 0) << "the lock to the right is hit";
  EXPECT_EQ(cellAt(1, 4)->cell.CellEffect, 0) << "the ice to the left is hit";
  EXPECT_EQ(controller().CellNotEmpty, 0);
  EXPECT_TRUE(controller().isShowStar);
  EXPECT_FALSE(controller().isStar) << "the star waits for the next refill";
}

// Both cells start with ice. Destroying the jewel at (2,4) clears the ice beside it but not the
// ice it stood on, so an effect is removed only by a neighbour's destruction.
TEST_F(Obstacles, OwnEffectSurvivesItsJewel) {
  openLevel(boardWith(4, "1,1,15,15,1,1,1"));
  paint(stripes());
  at(2, 4)->Destroy();
  EXPECT_EQ(cellAt(2, 4)->cell.CellEffect, 5) << "its own ice stays";
  EXPECT_EQ(cellAt(3, 4)->cell.CellEffect, 0) << "the neighbour's ice goes";
  EXPECT_FALSE(cellAt(3, 4)->object().child(0)->activeSelf()) << "the overlay is hidden";
}

TEST_F(Obstacles, CellOfThreeNeedsTwoJewelsAndShowsEachLayer) {
  openLevel(boardWith(0, "1,1,1,3,1,1,1"));
  paint(stripes());
  CellObj* cell = cellAt(3, 0);
  auto* picture = cell->getComponent<eng::SpriteRenderer>();
  // A cell of type n shows CellSprite[n - 1], so type 3 has picture 2 here and type 2 has picture
  // 1 further down.
  EXPECT_EQ(picture->sprite, GribManager::cell->CellSprite[2]);
  at(3, 0)->Destroy();
  EXPECT_EQ(cell->cell.CellType, 2);
  EXPECT_EQ(controller().CellNotEmpty, 1) << "still layered";
  // The type changes at once, while the picture waits for the clip; 12 frames are enough to pass
  // its key frame.
  EXPECT_EQ(picture->sprite, GribManager::cell->CellSprite[2]) << "the new layer shows at the clip's key frame";
  frames(12);
  EXPECT_EQ(picture->sprite, GribManager::cell->CellSprite[1]);
  // The cell is empty now, and a layer comes off only with a destroyed jewel. The refill brings
  // the second one, which must have landed before it is destroyed.
  controller().dropjewel();
  ASSERT_TRUE(stepUntil([&] { return at(3, 0) && !at(3, 0)->isMove; }, 2.f));
  at(3, 0)->Destroy();
  EXPECT_EQ(cell->cell.CellType, 1);
  EXPECT_EQ(controller().CellNotEmpty, 0);
  EXPECT_TRUE(controller().isShowStar);
}

TEST_F(Obstacles, LockedJewelIsFreedAndMatchesAtOnce) {
  openLevel(boardWith(4, "1,1,14,1,1,1,1"));
  paint(with(stripes(), {{0, 4, 1}, {1, 4, 1}, {2, 4, 1}, {2, 0, -1}, {2, 1, -1}, {2, 2, -1}, {2, 3, -1}}));
  // (0,4) counts just its neighbour (1,4). The jewel at (2,4) has the same kind, but its lock ends
  // the line before it.
  EXPECT_EQ(at(0, 4)->getListcount(), 1) << "the locked jewel continues no line";
  // No frame runs between this call and the checks, so freeing the jewel must itself look for the
  // line and clear it.
  cellAt(2, 4)->RemoveEffect();
  EXPECT_EQ(at(0, 4), nullptr) << "freed, it completes the line";
  EXPECT_EQ(at(2, 4), nullptr);
}

class Star : public PlaySceneTest {};

// The top row has no cells and row 7 has one, at column 3, so the star can only appear at (3,7).
// The single layered cell is (3,0), and destroying its jewel makes the star due.
TEST_F(Star, ComesAtTheNextRefillInTheHighestRowWithCells) {
  std::vector<std::string> rows(9, "1111111");
  rows[0] = "0000000";
  rows[1] = "0001000";
  rows[8] = "1,1,1,2,1,1,1";
  openLevel(rows);
  KindPicture picture = stripes();
  picture[0] = "       ";
  picture[1] = "   3   ";
  paint(picture);
  at(3, 0)->Destroy();
  controller().dropjewel();
  EXPECT_TRUE(controller().isShowStar);
  ASSERT_TRUE(stepUntil([&] { return controller().isStar; }, 2.f));
  JewelObj* star = controller().JewelStar.get();
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->jewel.JewelPosition, (eng::Vec2{3, 7})) << "the only cell of the highest row with cells";
  EXPECT_EQ(star->object().name(), "JewelStar");
  // The star is on the board from the start of its fly-in, but its own picture stays hidden so
  // that it is not seen twice.
  EXPECT_FALSE(star->object().child(0)->activeSelf()) << "hidden until the fly-in arrives";
  eng::SceneObject* fly = JewelSpawner::spawn->StarEffect.get();
  ASSERT_NE(fly, nullptr);
  EXPECT_TRUE(fly->activeSelf());
  // Just past the 1.75 s of the fly-in, when the flying copy is gone and the real picture has
  // taken over.
  seconds(1.8f);
  EXPECT_FALSE(JewelSpawner::spawn->StarEffect) << "the fly-in is gone after 1.75 s";
  ASSERT_TRUE(controller().JewelStar);
  EXPECT_TRUE(controller().JewelStar->object().child(0)->activeSelf()) << "the star picture shows";
}

// Column 3 has no cells in rows 0 and 1, so its goal is row 2. Clearing the jewels at rows 2, 3
// and 4 lets the star fall from row 5 onto it, and the win must come from that cell and not wait
// for row 0.
TEST_F(Star, WinsOnTheLowestCellOfItsColumn) {
  std::vector<std::string> rows(9, "1111111");
  rows[8] = "1110111";
  rows[7] = "1110111";  // column 3 starts at row 2
  openLevel(rows);
  paint(with(stripes(), {{3, 0, -1}, {3, 1, -1}}));
  JewelSpawner::spawn->SpawnStar({3, 5});
  controller().isStar = true;
  eng::LogCapture log;
  for (int y : {2, 3, 4}) at(3, y)->Destroy();
  controller().dropjewel();
  ASSERT_TRUE(stepUntil([&] { return log.contains("WIN"); }, 2.f)) << "the star's landing wins";
  EXPECT_FALSE(controller().JewelStar);
  // The landing must be counted once, even though the board goes on settling for some frames.
  EXPECT_EQ(log.count("WIN"), 1);
}

// Comparing the jewels themselves, and not their kinds, shows that neither changed place nor was
// replaced.
TEST_F(Star, NeverSwapsWithTheMagicJewel) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{2, 4, kMagicJewelType}}));
  JewelSpawner::spawn->SpawnStar({3, 4});
  JewelObj* star = at(3, 4);
  JewelObj* magic = at(2, 4);
  swap({3, 4}, {2, 4});
  EXPECT_EQ(at(3, 4), star);
  EXPECT_EQ(at(2, 4), magic);
}

// A board that starts with no layered cells must not be taken for one just cleared, even after a
// real match and its refill.
TEST_F(Star, BoardWithoutLayersNeverShowsIt) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{0, 4, 0}, {1, 4, 0}, {2, 5, 0}}));
  swap({2, 5}, {2, 4});
  seconds(2.f);
  EXPECT_FALSE(controller().isStar);
  EXPECT_FALSE(controller().JewelStar);
}

// The star swapped onto the bottom of its column wins, and the partner's line, made at the star's old place,
// still counts: its points, its energy, its BOOM jewel and its combo step.
TEST_F(Star, WinningSwapAlsoResolvesThePartnersLine) {
  struct Case {
    int length;
    int points;  // 20 a jewel for the first line of a combo
    bool boom;
  };
  // The star goes from (3,1) down to (3,0), and the kind 0 jewel there rises to (3,1), where it
  // meets (1,1) and (2,1). The second case adds (0,1) for a line of four, which scores 4 * 20 = 80
  // and leaves a BOOM jewel.
  for (const Case c : {Case{3, 60, false}, Case{4, 80, true}}) {
    openLevel(kFullBoard);
    KindPicture picture = with(stripes(), {{1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
    if (c.length == 4) picture = with(picture, {{0, 1, 0}});
    paint(picture);
    JewelSpawner::spawn->SpawnStar({3, 1});
    controller().isStar = true;
    log.clear();
    swap({3, 1}, {3, 0});
    EXPECT_EQ(log.count("WIN"), 1) << c.length;
    EXPECT_FALSE(controller().JewelStar) << "the star left the board";
    EXPECT_EQ(combo(), 1) << c.length;
    // The line ends at column 3, so a length of 3 covers columns 1 to 3 and a length of 4 covers 0
    // to 3.
    for (int x = 3 - c.length + 1; x <= 3; ++x) EXPECT_EQ(at(x, 1), nullptr) << "line of " << c.length << " at " << x;
    seconds(0.45f);
    JewelObj* made = at(3, 1);
    // In the case of three the place may be empty, which counts as no BOOM jewel.
    EXPECT_EQ(made && made->jewel.JewelPower == code(Power::BOOM), c.boom) << c.length;
    // Read any later, the refill could form lines of its own and add to the points and the energy.
    seconds(0.35f);  // the line has scored; the refill has not landed yet
    EXPECT_EQ(score(), c.points) << c.length;
    EXPECT_EQ(EffectSpawner::effect->ThunderCount, c.length) << "energy for each jewel of the line";
  }
}

// Once the star has come down, the random clearing digs where it last stood (there is nothing under the bottom
// cell of its column), never at the board's corner.
TEST_F(Star, RandomClearingAfterTheWinStrikesTheStarsLastPlace) {
  // The star at (6,1) swaps down to (6,0) and wins, while its partner completes kind 0 in row 1
  // from column 4 to 6. The place to remember is therefore (6,0).
  openLevel(kFullBoard);
  paint(with(stripes(), {{4, 1, 0}, {5, 1, 0}, {6, 0, 0}}));
  JewelSpawner::spawn->SpawnStar({6, 1});
  controller().isStar = true;
  swap({6, 1}, {6, 0});
  ASSERT_FALSE(controller().JewelStar);
  for (int strike = 0; strike < 3; ++strike) {
    // Each strike empties (6,0), so the next has to wait until a jewel has landed there again. The
    // corner must be filled as well, or its being untouched would prove nothing.
    ASSERT_TRUE(stepUntil([&] { return at(6, 0) && !at(6, 0)->isMove && at(0, 0); }, 3.f)) << strike;
    JewelObj* corner = at(0, 0);
    controller().DestroyRandom();
    EXPECT_EQ(at(6, 0), nullptr) << "strike " << strike << " hits the star's last place";
    EXPECT_EQ(at(0, 0), corner) << "strike " << strike << " leaves (0,0) alone";
  }
}
