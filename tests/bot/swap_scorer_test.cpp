// The swaps the bot weighs: exactly those the controller's swap test accepts, and the worth it gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "bot_fixture.h"
#include "play/GameController.h"
#include "play/SwapScorer.h"

using namespace bottest;

namespace {

using Pair = std::pair<std::pair<int, int>, std::pair<int, int>>;

// Puts the smaller place first, so a swap and its reverse are one entry: (3,4) with (2,4) is
// stored as (2,4), (3,4).
Pair pairOf(BoardPlace a, BoardPlace b) {
  std::pair<int, int> p{a.x, a.y}, q{b.x, b.y};
  return p < q ? Pair{p, q} : Pair{q, p};
}

// As a set this drops scores and list order, leaving only which swaps are offered.
std::set<Pair> listed() {
  std::set<Pair> out;
  for (const ScoredSwap& s : scoreSwaps()) out.insert(pairOf(s.first, s.second));
  return out;
}

// Of equal scores the one listed first wins. An empty list fails the test and yields a default
// swap, since there is no element to dereference.
ScoredSwap best() {
  std::vector<ScoredSwap> swaps = scoreSwaps();
  EXPECT_FALSE(swaps.empty());
  if (swaps.empty()) return {};
  return *std::max_element(swaps.begin(), swaps.end(),
                           [](const ScoredSwap& a, const ScoredSwap& b) { return a.score < b.score; });
}

// The match scan read straight off the kinds: jewels of `kind` met walking from `at`, stopping at the mover's
// own row or column, a hole, another kind or a cell with an effect.
int walk(BoardPlace at, int dx, int dy, BoardPlace mover, int kind) {
  int n = 0;
  for (int x = at.x + dx, y = at.y + dy; onBoard(x, y); x += dx, y += dy) {
    // The mover has left its old place and must not count towards its own line. Moving from (2,0)
    // to (3,0), the walk to the left meets x = 2 and stops there.
    if ((dx != 0 && x == mover.x) || (dy != 0 && y == mover.y)) break;
    const JewelObj* j = JewelSpawner::spawn->jewelAt(x, y);
    const CellObj* cell = GribManager::cell->GribCellObj[x][y].get();
    if (!j || j->jewel.JewelType != kind || (cell && cell->cell.CellEffect != 0)) break;
    ++n;
  }
  return n;
}

// Two matching jewels on both sides together, plus the mover, make three. Column and row are
// summed apart, so one above and one to the right are no line.
bool makesLine(BoardPlace mover, BoardPlace to) {
  int kind = JewelSpawner::spawn->jewelAt(mover.x, mover.y)->jewel.JewelType;
  return walk(to, 0, 1, mover, kind) + walk(to, 0, -1, mover, kind) >= 2 ||
         walk(to, 1, 0, mover, kind) + walk(to, -1, 0, mover, kind) >= 2;
}

// Works out the expected swaps without the scorer, so the two can be compared. Each place is
// paired only with its right and upper neighbour, which visits every adjacent pair once. At x = 6
// or y = 8 that neighbour is off the board, and the null test relies on jewelAt() returning null
// there.
std::set<Pair> acceptedByTheRules() {
  std::set<Pair> out;
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y)
      for (BoardPlace q : {BoardPlace{x + 1, y}, BoardPlace{x, y + 1}}) {
        BoardPlace p{x, y};
        const JewelObj* a = JewelSpawner::spawn->jewelAt(p.x, p.y);
        const JewelObj* b = JewelSpawner::spawn->jewelAt(q.x, q.y);
        if (!a || !b) continue;
        bool magic = a->jewel.JewelType == kMagicJewelType || b->jewel.JewelType == kMagicJewelType;
        bool star = a->jewel.JewelType == kStarJewelType || b->jewel.JewelType == kStarJewelType;
        // A magic jewel may swap with anything but the star, line or no line. Any other pair, the
        // star included, needs a line made by either of its two jewels.
        if ((magic && !star) || (!(star && magic) && (makesLine(p, q) || makesLine(q, p)))) out.insert(pairOf(p, q));
      }
  return out;
}

class SwapScorer : public BotFixture {};

}  // namespace

TEST_F(SwapScorer, ListsExactlyTheSwapsTheSwapTestAccepts) {
  // Holes, ice and a lock, with few kinds painted at random so that many swaps make lines and many do not.
  openLevel({"0111110", "1111111", "1,1,25,1,1,1,1", "1111111", "1101111", "1111111", "1,1,1,1,25,1,1", "1111111",
         "1,24,1,1,1,1,1"});
  // This generator's sequence is fixed by the C++ standard, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 6; ++round) {
    for (int x = 0; x < kBoardColumns; ++x)
      for (int y = 0; y < kBoardRows; ++y)
        if (JewelSpawner::spawn->jewelAt(x, y)) setKind(x, y, int(rng() % 3));
    // Row y = 5 is the fourth text row, which has no hole, so setKind() finds a jewel for
    // whichever x is drawn.
    setKind(int(rng() % 7), 5, kMagicJewelType);
    std::set<Pair> expected = acceptedByTheRules();
    // Guards against two empty sets comparing equal and proving nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(listed(), expected) << "round " << round;
  }
}

TEST_F(SwapScorer, MagicSwapsAreListedButNeverWithTheStar) {
  openLevel(std::vector<std::string>(9, "1111111"));
  paint(with(stripes(), {{3, 4, kMagicJewelType}}));
  // The star goes directly above the magic jewel at (3,4), so three of that jewel's four
  // neighbours are ordinary and the fourth is the star.
  JewelSpawner::spawn->SpawnStar({3, 5});
  GameController::action->isStar = true;
  std::set<Pair> swaps = listed();
  EXPECT_TRUE(swaps.count(pairOf({3, 4}, {2, 4})));
  EXPECT_TRUE(swaps.count(pairOf({3, 4}, {4, 4})));
  EXPECT_TRUE(swaps.count(pairOf({3, 4}, {3, 3})));
  EXPECT_FALSE(swaps.count(pairOf({3, 4}, {3, 5})));
}

TEST_F(SwapScorer, PrefersWhatBringsTheLevelNearerItsEnd) {
  // One board on which two lines can be made, the better of which must score highest. The kinds
  // are painted over stripes(), which offers no line by itself, so the rival is deliberate: in the
  // first case a plain three at the top competes with a three on the layered cells.
  struct Case {
    const char* what;
    std::vector<std::string> codes;
    std::initializer_list<KindAt> kinds;
    BoardPlace starAt;  // {-1, -1}: no star
    BoardPlace a, b;    // the swap that must come first
  };
  const std::vector<std::string> plain(9, "1111111");
  std::vector<std::string> layeredBottom = plain;
  layeredBottom[8] = "2221111";
  std::vector<std::string> lockedBottom = plain;
  lockedBottom[8] = "1,1,1,24,1,1,1";
  std::vector<std::string> icedBottom = plain;
  icedBottom[8] = "1,1,1,25,1,1,1";
  const Case cases[] = {
      {"a line on layered cells", layeredBottom,
       {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {0, 8, 1}, {1, 8, 1}, {2, 7, 1}}, {-1, -1}, {2, 1}, {2, 0}},
      {"a line of four", plain,
       {{0, 8, 0}, {1, 8, 0}, {3, 8, 0}, {2, 7, 0}, {0, 0, 1}, {1, 0, 1}, {2, 1, 1}}, {-1, -1}, {2, 7},
       {2, 8}},
      {"jewels under the star", plain,
       {{5, 4, 0}, {5, 3, 0}, {4, 2, 0}, {0, 0, 1}, {1, 0, 1}, {2, 1, 1}}, {5, 6}, {4, 2}, {5, 2}},
      {"a lock broken", lockedBottom,
       {{2, 1, 0}, {4, 1, 0}, {3, 2, 0}, {0, 1, 1}, {0, 2, 1}, {1, 3, 1}}, {-1, -1}, {3, 2}, {3, 1}},
      {"ice broken", icedBottom,
       {{2, 1, 0}, {4, 1, 0}, {3, 2, 0}, {0, 1, 1}, {0, 2, 1}, {1, 3, 1}}, {-1, -1}, {3, 2}, {3, 1}},
  };
  // The level is opened anew for each case, so no star or painted jewel carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openLevel(c.codes);
    paint(with(stripes(), c.kinds));
    // A negative x means the case has no star. Otherwise isStar is set by hand along with spawning
    // it.
    if (c.starAt.x >= 0) {
      JewelSpawner::spawn->SpawnStar(toVec(c.starAt));
      GameController::action->isStar = true;
    }
    ScoredSwap top = best();
    EXPECT_EQ(pairOf(top.first, top.second), pairOf(c.a, c.b));
  }
}

TEST_F(SwapScorer, MovingTheStarOntoItsLowestCellOutweighsEverything) {
  // The star one row above the bottom; the jewel under it makes a line where the star stands.
  openLevel(std::vector<std::string>(9, "1111111"));
  // The rival here is a line of four on the top row, from swapping (2,7) with (2,8). Swapping the
  // star down instead lifts a 0 to (3,1), between those at (2,1) and (4,1).
  paint(with(stripes(), {{2, 1, 0}, {4, 1, 0}, {3, 0, 0}, {0, 8, 1}, {1, 8, 1}, {3, 8, 1}, {2, 7, 1}}));
  JewelSpawner::spawn->SpawnStar({3, 1});
  GameController::action->isStar = true;
  ScoredSwap top = best();
  EXPECT_EQ(pairOf(top.first, top.second), pairOf({3, 1}, {3, 0}));
  // A lower bound, because the line made by the same swap may add to the score.
  EXPECT_GE(top.score, SwapWeights{}.starHome);
}
