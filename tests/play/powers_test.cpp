// Special jewels: each power's area, the 0.2 s between links of a chain, time, random clearings.
#include <gtest/gtest.h>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "board/SpawnController.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {
// Six kinds without a line: kind (x + 2y) mod 6.
KindPicture sixKinds() {
  KindPicture p(9, std::string(7, '0'));
  // Board row y goes into string 8 - y, as the picture starts with the top row. Kinds step by 1
  // sideways and by 2 upward, so no two neighbours match: (3,4) gets (3 + 8) % 6 = 5, (4,4) gets
  // 0.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 7; ++x) p[size_t(8 - y)][size_t(x)] = char('0' + (x + 2 * y) % 6);
  return p;
}

int countKind(const std::vector<std::string>& board, char kind) {
  int n = 0;
  for (auto& row : board)
    for (char c : row) n += c == kind;
  return n;
}

CellObj* cellAt(int x, int y) { return GribManager::cell->GribCellObj[x][y].get(); }
}  // namespace

class Powers : public PlaySceneTest {};

TEST_F(Powers, LineFiresAfterPointTwoSecondsOverItsRowOrColumn) {
  struct Case {
    int power;
    BoardPlace fire;
    BoardPlace iced;  // on the line: melted, jewel spared
  };
  const Case cases[] = {{code(Power::ROW_LIGHTING), {2, 4}, {5, 4}},
                        {code(Power::COLLUMN_LIGHTING), {2, 4}, {2, 7}}};
  for (const Case& c : cases) {
    std::vector<std::string> rows(9, "1111111");
    // The iced code has two digits and does not fit a row of one character per cell, so 'x' holds
    // its place and the row is then spelled out with commas. Ice at (5,4) turns "11111x1" into
    // "1,1,1,1,1,15,1".
    rows[size_t(8 - c.iced.y)][size_t(c.iced.x)] = 'x';
    std::string icedRow;
    for (char ch : rows[size_t(8 - c.iced.y)]) icedRow += std::string(icedRow.empty() ? "" : ",") + (ch == 'x' ? "15" : "1");
    rows[size_t(8 - c.iced.y)] = icedRow;
    openLevel(rows);
    paint(stripes());
    JewelObj* spared = at(c.iced.x, c.iced.y);
    setKind(c.fire.x, c.fire.y, 0, c.power);
    at(c.fire.x, c.fire.y)->Destroy();
    bool row = c.power == code(Power::ROW_LIGHTING);
    auto onLine = [&](int i) { return row ? at(i, c.fire.y) : at(c.fire.x, i); };
    int length = row ? 7 : 9;
    // 11 frames are 0.183 s, just short of the delay; the two after the check bring it to 0.217 s,
    // just past it.
    frames(11);
    EXPECT_NE(onLine(row ? 0 : 0), nullptr) << "nothing fires before 0.2 s";
    frames(2);
    for (int i = 0; i < length; ++i) {
      BoardPlace p = row ? BoardPlace{i, c.fire.y} : BoardPlace{c.fire.x, i};
      if (p == c.iced) {
        EXPECT_EQ(onLine(i), spared) << "the jewel on ice is spared";
      } else {
        EXPECT_EQ(onLine(i), nullptr) << p;
      }
    }
    EXPECT_EQ(cellAt(c.iced.x, c.iced.y)->cell.CellEffect, 0) << "the ice melted";
    EXPECT_NE(at(c.fire.x + (row ? 0 : 1), c.fire.y + (row ? 1 : 0)), nullptr) << "beside the line untouched";
  }
}

TEST_F(Powers, ChainLinksFireOnePointTwoSecondsApart) {
  openLevel(kFullBoard);
  paint(stripes());
  setKind(1, 4, 0, code(Power::ROW_LIGHTING));
  setKind(5, 4, 4, code(Power::BOOM));
  // (5,5) lies in the area of the BOOM but off the fired row: as long as this jewel stays, the
  // BOOM has not gone off.
  JewelObj* aboveBoom = at(5, 5);
  at(1, 4)->Destroy();
  frames(13);
  EXPECT_EQ(at(0, 4), nullptr) << "the row went at 0.2 s";
  EXPECT_EQ(at(5, 5), aboveBoom) << "the BOOM waits its own 0.2 s";
  // 13 + 12 frames are 0.417 s: 0.2 s for the row and another 0.2 s for the BOOM it hit. The area
  // is one place in each direction around (5,4), which leaves (3,5) outside.
  frames(12);
  for (int x = 4; x <= 6; ++x)
    for (int y = 3; y <= 5; ++y) EXPECT_EQ(at(x, y), nullptr) << "area of the BOOM: " << x << "," << y;
  EXPECT_NE(at(3, 5), nullptr);
}

TEST_F(Powers, BoomAreaStopsAtTheEdgeAndSparesTheStar) {
  openLevel(kFullBoard);
  paint(stripes());
  // The star sits inside the area of the corner BOOM, which the board edge cuts down to x 0..1 and
  // y 0..1. (2,0) and (0,2) are the nearest places beyond it.
  JewelSpawner::spawn->SpawnStar({1, 0});
  JewelObj* star = at(1, 0);
  setKind(0, 0, 0, code(Power::BOOM));
  at(0, 0)->Destroy();
  frames(13);
  EXPECT_EQ(at(0, 1), nullptr);
  EXPECT_EQ(at(1, 1), nullptr);
  EXPECT_EQ(at(1, 0), star) << "no power destroys the star";
  EXPECT_NE(at(2, 0), nullptr);
  EXPECT_NE(at(0, 2), nullptr);
}

TEST_F(Powers, MagicDestroyedByAPowerClearsOneKind) {
  openLevel(kFullBoard);
  paint(sixKinds());
  std::vector<std::string> before = kinds();
  // The magic jewel replaces a kind 5 jewel already counted in the earlier picture, so a kept kind
  // may be one short, hence the - 1 below. Which kind goes is left open; exactly one must.
  setKind(3, 4, kMagicJewelType, code(Power::MAGIC));
  at(3, 4)->Destroy();
  frames(13);
  std::vector<std::string> after = kinds();
  int cleared = 0;
  for (char k = '0'; k <= '5'; ++k) {
    int n = countKind(after, k);
    if (n == 0) {
      ++cleared;
    } else {
      EXPECT_GE(n, countKind(before, k) - 1) << "kind " << k << " kept";
    }
  }
  EXPECT_EQ(cleared, 1);
}

TEST_F(Powers, KindPowerIgnoresCellEffectsAndLeavesThem) {
  openLevel(boardWith(4, "1,1,1,14,1,1,1"));
  paint(with(stripes(), {{3, 4, 1}, {3, 0, -1}, {3, 1, -1}, {3, 2, -1}, {3, 3, -1}}));
  // Only the locked jewel is of kind 1, as the stripes use 3, 4 and 5. The call runs the kind
  // power directly, without a magic jewel on the board.
  GameController::action->PDestroyType(1, {0, 0, 0});
  EXPECT_EQ(at(3, 4), nullptr) << "the locked jewel is destroyed";
  frames(13);
  EXPECT_EQ(cellAt(3, 4)->cell.CellEffect, 4) << "no hit reached the lock";
  seconds(1.f);
  EXPECT_EQ(at(3, 4), nullptr) << "the empty lock still blocks its column";
}

TEST_F(Powers, TimeJewelAddsUpToTwentyTwoSecondsAndCapsAt270) {
  struct Case {
    float before;
    float after;
    int frames;
  };
  // 22 seconds are added within 23 frames; from 260 only 10 fit under the cap, and 11 frames are
  // enough.
  const Case cases[] = {{100, 122, 23}, {260, 270, 11}};
  for (const Case& c : cases) {
    openLevel(kFullBoard);
    paint(stripes());
    Timer::timer->update->setEnabled(false);  // the clock stands still while we count
    Timer::timer->GameTime = c.before;
    GameController::action->PBonusTime();
    frames(c.frames);
    EXPECT_FLOAT_EQ(Timer::timer->GameTime, c.after) << c.before;
  }
}

TEST_F(Powers, RandomClearingByMode) {
  struct Case {
    bool arcade;
    int effectAfter;
  };
  for (const Case c : {Case{true, 0}, Case{false, 5}}) {
    openLevel(boardWith(4, "1,1,1,15,1,1,1"), c.arcade ? MODE_ARCADE : MODE_CLASSIC);
    paint(stripes());
    GameController::action->DestroyRandom();
    EXPECT_EQ(cellAt(3, 4)->cell.CellEffect, c.effectAfter) << (c.arcade ? "Arcade melts the only ice" : "Classic");
    EXPECT_TRUE(GameController::action->drop->enabled()) << "both re-arm the drop";
  }
}

TEST_F(Powers, RandomClearingDigsUnderTheStar) {
  openLevel(kFullBoard);
  paint(stripes());
  JewelSpawner::spawn->SpawnStar({4, 2});
  GameController::action->isStar = true;
  JewelObj* b0 = at(4, 0);
  JewelObj* b1 = at(4, 1);
  GameController::action->DestroyRandom();
  // Together the two checks mean that exactly one of the two jewels below the star at (4,2) is
  // gone. No frame is stepped after the call, so nothing can have fallen into the gap.
  EXPECT_TRUE(!at(4, 0) || !at(4, 1)) << "one of the jewels under the star";
  EXPECT_TRUE(at(4, 0) == b0 || at(4, 1) == b1) << "only one";
  EXPECT_NE(at(4, 2), nullptr);
}

TEST_F(Powers, BonusPowerOnlyOnPlainOrdinaryJewels) {
  openLevel(boardWith(4, "15,15,15,15,15,15,15"));
  paint(stripes());
  // Outside the iced row each jewel gets a power of its own, so the board offers no plain jewel on
  // a free cell and AddBonusPower has nothing to pick.
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y)
      if (y != 4) {
        bool magic = (x + y) % 2;
        setKind(x, y, magic ? kMagicJewelType : 3, code(magic ? Power::MAGIC : Power::BOOM));
      }
  std::vector<std::string> before = kinds();
  GameController::action->AddBonusPower();
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(at(x, 4)->jewel.JewelPower, 0) << "not on ice";
    for (int y = 0; y < 9; ++y)
      if (y != 4) {
        EXPECT_NE(at(x, y)->jewel.JewelPower, code(Power::ROW_LIGHTING));
      }
  }
  paint(stripes());
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y)
      if (y != 4) setKind(x, y, 3, 0);
  int row = 0, column = 0;
  // 56 plain jewels stand outside the iced row, so 40 calls cannot run out of candidates. One call
  // grants at most one jewel, which bounds the sum at 40.
  for (int i = 0; i < 40; ++i) {
    GameController::action->AddBonusPower();
  }
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) {
      row += at(x, y)->jewel.JewelPower == code(Power::ROW_LIGHTING);
      column += at(x, y)->jewel.JewelPower == code(Power::COLLUMN_LIGHTING);
    }
  EXPECT_GT(row, 0);
  EXPECT_GT(column, 0);
  EXPECT_LE(row + column, 40);
}

// Full energy earns one row or column jewel at the next refill, not one at every refill after it.
TEST_F(Powers, BonusPowerComesWithTheNextRefillOnly) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{4, 4, 0}, {5, 4, 0}, {3, 5, 0}}));  // a move left: no reshuffle meanwhile
  // Reads the jewel at every place without a null check, so it may run only once the refill has
  // filled the board.
  auto bonusJewels = [&] {
    int n = 0;
    forEachColumnMajor([&](int x, int y) {
      int power = at(x, y)->jewel.JewelPower;
      n += power == code(Power::ROW_LIGHTING) || power == code(Power::COLLUMN_LIGHTING);
    });
    return n;
  };
  // Set by hand in place of collecting the energy. The first refill uses the flag up, so the count
  // must stay at 1 through the second and third.
  GameController::action->isAddPower = true;
  for (int refill = 1; refill <= 3; ++refill) {
    GameController::action->dropjewel();
    seconds(0.5f);
    EXPECT_FALSE(GameController::action->drop->enabled()) << "refill " << refill << " has run";
    EXPECT_EQ(bonusJewels(), 1) << "after refill " << refill;
  }
  EXPECT_FALSE(GameController::action->isAddPower);
}

TEST_F(Powers, LinePassMeltsCellsBeforeItDestroysJewels) {
  openLevel(boardWith(4, "1,1,1,15,1,1,1"));
  // The melted jewel at (3,4) lines up with (4,4) and (5,4) before the pass destroys them, so it goes too.
  paint(with(stripes(), {{3, 4, 1}, {4, 4, 1}, {5, 4, 1}}));
  setKind(0, 4, 0, code(Power::ROW_LIGHTING));
  at(0, 4)->Destroy();
  frames(13);
  EXPECT_EQ(cellAt(3, 4)->cell.CellEffect, 0);
  EXPECT_EQ(at(3, 4), nullptr) << "freed first, it matched with its row";
  EXPECT_EQ(combo(), 1) << "the freed jewel's line";
}

TEST_F(Powers, AJewelIsDestroyedOnceWhateverHitsItTwice) {
  openLevel(kFullBoard);
  paint(stripes());
  JewelObj* jewel = at(3, 4);
  jewel->Destroy();
  jewel->Destroy();
  jewel->ReGroup({0, 0});
  seconds(0.3f);
  // 10 is the pay without a combo. All three calls come before the next frame, and a second
  // payment would push the score above it.
  EXPECT_EQ(score(), 10) << "one jewel's points";
}
