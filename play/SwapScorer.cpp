/*
 * Rates the swaps open to the player on the current board without moving a jewel. scoreSwaps
 * gathers the live board objects into a Board and hands neighbouring touchable jewels to weigh,
 * which finds the line either jewel would make at the other's place. Swaps that make no line and
 * involve no MAGIC jewel are dropped. For the rest, lines and MAGIC clears fill one Cleared set,
 * and the score adds up line length, powers, the cells worn or freed around that set, and the
 * star's own movement.
 */
#include "play/SwapScorer.h"

#include <algorithm>
#include <array>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/collider.h"
#include "play/GameController.h"

namespace {

struct Board {
  JewelSpawner& spawner;
  GribManager& grid;
  const JewelObj* star;  // nullptr until the star is on the board
};

const CellObj* cellAt(const Board& b, BoardPlace p) {
  return onBoard(p.x, p.y) ? b.grid.GribCellObj[p.x][p.y].get() : nullptr;
}

// The null test comes first, so a jewelAt result can be passed in unchecked.
bool touchable(const JewelObj* jewel) {
  if (!jewel || jewel->isMove || !jewel->onTheBoard()) return false;
  const auto* collider = jewel->getComponent<eng::Collider2D>();
  return collider && collider->enabled();
}

// Row 0 is the bottom, so the first cell met going up is the lowest. A column without cells also
// gives 0.
int lowestCellRow(const Board& b, int x) {
  for (int y = 0; y < kBoardRows; ++y)
    if (b.grid.GribCellObj[x][y]) return y;
  return 0;
}

// The places a swap clears, with each place counted once.
class Cleared {
 public:
  // Off-board and repeated places are ignored, so a place shared by two lines is worth its layer
  // or its neighbours' locks just once.
  void add(BoardPlace p) {
    if (!onBoard(p.x, p.y) || marked_[size_t(p.x)][size_t(p.y)]) return;
    marked_[size_t(p.x)][size_t(p.y)] = true;
    places_.push_back(p);
  }
  bool has(BoardPlace p) const { return onBoard(p.x, p.y) && marked_[size_t(p.x)][size_t(p.y)]; }
  const std::vector<BoardPlace>& places() const { return places_; }

 private:
  Grid<bool> marked_{};
  std::vector<BoardPlace> places_;
};

// Layers peeled, locks and ice broken by neighbours, and the star's fall for a set of cleared places.
float worthOfClearing(const Board& b, const Cleared& cleared, const SwapWeights& w) {
  float worth = 0;
  // Marks the neighbours already paid for: a locked cell between two cleared places earns 9 once,
  // not 18.
  Grid<bool> hit{};
  for (BoardPlace p : cleared.places()) {
    if (const CellObj* cell = cellAt(b, p); cell && cell->cell.CellType > 1) worth += w.layer;
    if (b.star) {
      BoardPlace s = toPlace(b.star->jewel.JewelPosition);
      // Rows below the star have a smaller y. With the star at (3, 5), cleared places (3, 2) and
      // (3, 4) add 22 each, 44 together.
      if (p.x == s.x && p.y < s.y) worth += w.underStar;
    }
    static constexpr std::array<BoardPlace, 4> kSides{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (BoardPlace side : kSides) {
      BoardPlace n{p.x + side.x, p.y + side.y};
      const CellObj* cell = cellAt(b, n);
      // The null test must stay ahead of the lookup in hit: cellAt returns null for a side off the
      // board, whose coordinates would index outside the grid.
      if (!cell || cell->cell.CellEffect == 0 || hit[size_t(n.x)][size_t(n.y)]) continue;
      hit[size_t(n.x)][size_t(n.y)] = true;
      worth += cell->cell.CellEffect == kCellEffectLock ? w.lock : w.ice;
    }
  }
  return worth;
}

// One jewel's side of a swap: the line it makes at the partner's place, as the swap test lists it.
JewelList lineAt(JewelObj& mover, BoardPlace to) {
  eng::Vec2 at = toVec(to);
  int kind = mover.jewel.JewelType;
  return Ulti::ListPlus(mover.GetCollumn(at, kind, nullptr), mover.GetRow(at, kind, nullptr),
                        &mover);
}

float worthOfLine(const JewelList& line, const JewelObj& mover, BoardPlace to, Cleared& cleared,
                  const SwapWeights& w) {
  // With the default weights, a line of 4 whose lowest jewel lies 3 rows below the top gives 7 + 3
  // * 0.3 = 7.9 before any powers.
  float worth = line.size() >= 5 ? w.line5 : line.size() == 4 ? w.line4 : w.line3;
  int lowest = kBoardRows - 1;
  for (const auto& ref : line) {
    const JewelObj* j = ref.get();
    if (!j) continue;
    // The swap has not been made, so the mover's JewelPosition still holds its old place; in the
    // line it stands at `to`.
    BoardPlace p = j == &mover ? to : toPlace(j->jewel.JewelPosition);
    cleared.add(p);
    lowest = std::min(lowest, p.y);
    int power = j->jewel.JewelPower;
    if (power == Power::TIME)
      worth += w.timeJewel;
    else if (power > 0)
      worth += w.specialFired;
  }
  return worth + float(kBoardRows - 1 - lowest) * w.lowRow;
}

// A MAGIC jewel swapped with a jewel of kind `kind` clears every jewel of that kind.
void clearKind(const Board& b, int kind, Cleared& cleared) {
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y)
      if (const JewelObj* j = b.spawner.jewelAt(x, y); j && j->jewel.JewelType == kind) cleared.add({x, y});
}

float worthOfStarMove(const Board& b, const JewelObj& mover, BoardPlace from, BoardPlace to, const SwapWeights& w) {
  if (mover.jewel.JewelType != kStarJewelType) return 0;
  // Reaching the lowest cell replaces the per-row worth. Otherwise one row down gives 30, a
  // sideways move 0 and one row up -30.
  if (to.y == lowestCellRow(b, to.x)) return w.starHome;
  return float(from.y - to.y) * w.starDown;
}

// The swap test of the controller for a at pa and its neighbour b at pb, and the worth of the swap.
bool weigh(const Board& board, JewelObj& a, JewelObj& b, BoardPlace pa, BoardPlace pb,
           const SwapWeights& w, float& score) {
  JewelList list1 = lineAt(a, pb);
  JewelList list2 = lineAt(b, pa);
  int kindA = a.jewel.JewelType;
  int kindB = b.jewel.JewelType;
  bool star = kindA == kStarJewelType || kindB == kStarJewelType;
  bool magic = kindA == kMagicJewelType || kindB == kMagicJewelType;
  if (star && magic) return false;
  // One side with a line of 3 is enough, and a MAGIC jewel needs no line at all.
  if (list1.size() <= 2 && list2.size() <= 2 && !magic) return false;

  Cleared cleared;
  score = 0;
  if (list1.size() >= 3)
    score += worthOfLine(list1, a, pb, cleared, w);
  else if (kindA == kMagicJewelType)
    clearKind(board, kindB, cleared);
  if (list2.size() >= 3)
    score += worthOfLine(list2, b, pa, cleared, w);
  else if (kindB == kMagicJewelType)
    clearKind(board, kindA, cleared);
  if (magic) {
    // Counted before the two swapped places are added: a MAGIC swap that clears 8 places scores 8
    // * 1.5 = 12 here. The swapped places still count for layers, locks and ice below.
    score += float(cleared.places().size()) * w.magicPerJewel;
    cleared.add(pa);
    cleared.add(pb);
  }
  score += worthOfClearing(board, cleared, w);
  score += worthOfStarMove(board, a, pa, pb, w) + worthOfStarMove(board, b, pb, pa, w);
  return true;
}

}  // namespace

std::vector<ScoredSwap> scoreSwaps(const SwapWeights& weights) {
  std::vector<ScoredSwap> swaps;
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  GribManager* grid = GribManager::cell.get();
  GameController* controller = GameController::action.get();
  if (!spawner || !grid) return swaps;
  const JewelObj* star = controller && controller->isStar ? controller->JewelStar.get() : nullptr;
  Board board{*spawner, *grid, star && star->onTheBoard() ? star : nullptr};
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y) {
      JewelObj* a = spawner->jewelAt(x, y);
      if (!touchable(a)) continue;
      // Looking right and up meets a pair once: (2, 3) with (3, 3) is weighed from (2, 3) and not
      // again from (3, 3).
      for (BoardPlace pb : {BoardPlace{x + 1, y}, BoardPlace{x, y + 1}}) {
        JewelObj* b = spawner->jewelAt(pb.x, pb.y);
        float score = 0;
        if (touchable(b) && weigh(board, *a, *b, {x, y}, pb, weights, score)) swaps.push_back({{x, y}, pb, score});
      }
    }
  return swaps;
}
