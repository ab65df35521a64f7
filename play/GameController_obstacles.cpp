// The play controller: hits on cell obstacles, layered cells and the star objective.
#include <vector>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/random.h"
#include "engine/world.h"
#include "flow/SoundController.h"
#include "flow/Timer.h"
#include "play/GameController.h"

namespace {
// The board test comes before the indexing, so callers may pass places off the edge and get null.
CellObj* cellAt(int x, int y) {
  GribManager* grid = GribManager::cell.get();
  return grid && onBoard(x, y) ? grid->GribCellObj[x][y].get() : nullptr;
}

bool hasJewel(int x, int y) {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  return spawner && spawner->jewelAt(x, y);
}

// The star's goal: the lowest cell of its column.
int lowestCellRow(int x) {
  // Rows count upward from 0, so a column whose cells start at row 2 gives 2; a column without
  // cells falls through to 0.
  for (int y = 0; y < kBoardRows; ++y)
    if (cellAt(x, y)) return y;
  return 0;
}
}  // namespace

// Only the four side neighbours are hit, not the diagonals. At an edge the missing neighbour comes
// back null from cellAt and is passed over.
void GameController::CellRemoveEffect(int x, int y) {
  const BoardPlace neighbours[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
  for (BoardPlace n : neighbours)
    if (CellObj* cell = cellAt(n.x, n.y)) cell->RemoveEffect();
}

std::vector<eng::Ref<CellObj>> GameController::getListCellEffect() const {
  std::vector<eng::Ref<CellObj>> list;
  forEachRowMajor([&](int x, int y) {
    if (CellObj* cell = cellAt(x, y); cell && cell->cell.CellEffect > 0) list.emplace_back(cell);
  });
  return list;
}

std::vector<eng::Ref<CellObj>> GameController::getListNotEmpty() const {
  std::vector<eng::Ref<CellObj>> list;
  forEachRowMajor([&](int x, int y) {
    // Lists layered cells (CellType above 1) that hold a jewel now, since destroynotempty reaches
    // the cell by destroying that jewel.
    if (CellObj* cell = cellAt(x, y); cell && cell->cell.CellType > 1 && hasJewel(x, y)) list.emplace_back(cell);
  });
  return list;
}

void GameController::destroynotempty() {
  std::vector<eng::Ref<CellObj>> cells = getListNotEmpty();
  if (cells.empty()) return;
  // The upper bound of range is exclusive, so the size itself can't be drawn; the empty list has
  // to be turned away first.
  CellObj* cell = cells[size_t(eng::random().range(0, int(cells.size())))].get();
  if (!cell) return;
  BoardPlace p = toPlace(cell->cell.CellPosition);
  JewelObj* jewel = JewelSpawner::spawn ? JewelSpawner::spawn->jewelAt(p.x, p.y) : nullptr;
  if (!jewel) return;
  jewel->Destroy();
  thunderAtCell(p.x, p.y);
}

// Once the star has come down, the place it last stood on stands for it.
eng::Vec2 GameController::posUnderStar() const {
  JewelObj* star = JewelStar.get();
  eng::Vec2 place = star ? star->jewel.JewelPosition : starLastPlace_;
  BoardPlace s = toPlace(place);
  std::vector<BoardPlace> under;
  // Only rows below the star that hold a jewel are candidates: with the star in row 4 and jewels
  // in rows 0, 1 and 3, one of those three is drawn. With none, the star's own place is returned,
  // which the caller must be ready for.
  for (int r = 0; r < s.y; ++r)
    if (hasJewel(s.x, r)) under.push_back({s.x, r});
  if (under.empty()) return place;
  return toVec(under[size_t(eng::random().range(0, int(under.size())))]);
}

void GameController::ShowStar() {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  if (!spawner) return;
  // Goes from the top row down and stops at the first row with a cell, so the star enters as high
  // as the board's shape allows.
  for (int y = kBoardRows - 1; y >= 0; --y) {
    std::vector<BoardPlace> row;
    for (int x = 0; x < kBoardColumns; ++x)
      if (cellAt(x, y)) row.push_back({x, y});
    if (row.empty()) continue;
    spawner->SpawnStar(toVec(row[size_t(eng::random().range(0, int(row.size())))]));
    if (SoundController::Sound) SoundController::Sound->StarIn();
    return;
  }
}

// With the star in row 5 above a lowest cell in row 2 this gives 3; 0 means it has arrived and -1
// that there is no star.
int GameController::starRowsToGo() const {
  JewelObj* star = JewelStar.get();
  if (!star) return -1;
  BoardPlace s = toPlace(star->jewel.JewelPosition);
  return s.y - lowestCellRow(s.x);
}

void GameController::WinChecker() {
  JewelObj* star = JewelStar.get();
  if (!star) return;
  if (starRowsToGo() != 0) return;
  if (Timer* timer = Timer::timer.get()) timer->Win();
  // The place is saved before the star is destroyed, as posUnderStar falls back on it. Clearing
  // JewelStar then makes later calls return early, so the win is reported once for each star.
  starLastPlace_ = star->jewel.JewelPosition;
  world().destroy(star->object());
  JewelStar.reset();
  dropjewel();
}
