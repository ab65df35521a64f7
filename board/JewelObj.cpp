// The match scan and the rest test of a jewel.
#include "board/JewelObj.h"

#include "board/BoardEvents.h"
#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"

// A jewel continues the line only if its kind matches and its cell has no overlay, so a locked or
// iced jewel ends the walk. Without a grid or a cell the jewel counts as free.
bool JewelObj::continuesLine(int x, int y, int type) const {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  JewelObj* other = spawner ? spawner->jewelAt(x, y) : nullptr;
  if (!other || other->jewel.JewelType != type) return false;
  GribManager* grid = GribManager::cell.get();
  CellObj* under = grid ? grid->GribCellObj[x][y].get() : nullptr;
  return !under || under->cell.CellEffect == 0;
}

template <class Visit>
void JewelObj::walkLine(eng::Vec2 Pos, int type, int dx, int dy, Visit&& visit) const {
  BoardPlace p = toPlace(Pos);
  if (!onBoard(p.x, p.y)) return;
  // Pos may be a place this jewel has not moved to, while the grid still lists it at its old one.
  // With the jewel at (3,2) and Pos (4,2), the walk left stops at column 3, so the jewel is not
  // counted as its own neighbour.
  const int own = dx != 0 ? int(jewel.JewelPosition.x) : int(jewel.JewelPosition.y);
  for (int x = p.x + dx, y = p.y + dy; onBoard(x, y) && (dx != 0 ? x : y) != own && continuesLine(x, y, type);
       x += dx, y += dy)
    visit(x, y);
}

namespace {
JewelList collect(const auto& walk) {
  JewelList list;
  walk([&](int x, int y) { list.emplace_back(JewelSpawner::spawn->jewelAt(x, y)); });
  return list;
}
}  // namespace

JewelList JewelObj::GetLeft(eng::Vec2 Pos, int type) const {
  return collect([&](auto&& visit) { walkLine(Pos, type, -1, 0, visit); });
}
JewelList JewelObj::GetRight(eng::Vec2 Pos, int type) const {
  return collect([&](auto&& visit) { walkLine(Pos, type, 1, 0, visit); });
}
JewelList JewelObj::GetTop(eng::Vec2 Pos, int type) const {
  return collect([&](auto&& visit) { walkLine(Pos, type, 0, 1, visit); });
}
JewelList JewelObj::GetBot(eng::Vec2 Pos, int type) const {
  return collect([&](auto&& visit) { walkLine(Pos, type, 0, -1, visit); });
}

JewelList JewelObj::GetRow(eng::Vec2 Pos, int type, JewelObj* bonus) const {
  JewelList l = GetLeft(Pos, type);
  JewelList r = GetRight(Pos, type);
  // The place Pos is in neither list, so two neighbours are enough for a line of three: one on
  // each side passes, a single one gives an empty list.
  if (l.size() + r.size() < 2) return {};
  return Ulti::ListPlus(l, r, bonus);
}

JewelList JewelObj::GetCollumn(eng::Vec2 Pos, int type, JewelObj* bonus) const {
  JewelList t = GetTop(Pos, type);
  JewelList b = GetBot(Pos, type);
  if (t.size() + b.size() < 2) return {};
  return Ulti::ListPlus(t, b, bonus);
}

JewelList JewelObj::getList() {
  JewelList row = GetRow(jewel.JewelPosition, jewel.JewelType, nullptr);
  JewelList column = GetCollumn(jewel.JewelPosition, jewel.JewelType, nullptr);
  return Ulti::ListPlus(row, column, this);
}

int JewelObj::getListcount() { return int(getList().size()); }

bool JewelObj::onTheBoard() const {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  BoardPlace p = toPlace(jewel.JewelPosition);
  return spawner && spawner->jewelAt(p.x, p.y) == this;
}

void JewelObj::RuleChecker() {
  if (!onTheBoard()) return;  // a jewel that has left the board makes no line
  if (jewel.JewelType == kStarJewelType) {
    if (BoardEvents* events = BoardEvents::listener.get()) events->starMoved();
    return;
  }
  JewelList cross = getList();
  if (cross.size() < 3) return;
  listProcess(cross);
  Checked = true;
}

// Reports the line from the member with the largest cross. If a jewel lands at the end of an L, it
// sees 3 jewels while the corner sees 5, so the corner's list is sent. On a tie the first in the
// list wins.
void JewelObj::listProcess(const JewelList& list) {
  JewelObj* chosen = nullptr;
  int best = -1;
  for (const auto& ref : list) {
    JewelObj* j = ref.get();
    if (!j) continue;
    // A jewel already checked is not scanned again; it scores just the size of the incoming list.
    int score = j->Checked ? int(list.size()) : j->getListcount();
    if (score > best) {
      best = score;
      chosen = j;
    }
  }
  BoardEvents* events = BoardEvents::listener.get();
  if (!chosen || !events) return;
  // The second argument is the jewel that started the check, which need not be the chosen one.
  events->lineFound(chosen->getList(), object());
}
