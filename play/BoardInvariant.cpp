/*
 * Compares the board's tables with each other, place by place, and describes the first
 * disagreement. The scan starts from JewelGribScript and tests each jewel found there against its
 * own position, JewelGrib and the cell map. The flag is merely stored here; checkBoardInvariant()
 * does not look at it.
 */
#include "play/BoardInvariant.h"

#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "common/RunState.h"
#include "engine/format.h"

void setBoardInvariantChecks(bool on) { runState.boardInvariantChecks = on; }
bool boardInvariantChecks() { return runState.boardInvariantChecks; }

std::optional<std::string> checkBoardInvariant() {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  GribManager* grid = GribManager::cell.get();
  if (!spawner || !grid) return std::nullopt;
  // A jewel that says where it stands passes at that one place only: no jewel can stand in two.
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const JewelObj* jewel = spawner->JewelGribScript[x][y].get();
      // An empty slot ends the checks for its place, so JewelGrib and Map are not compared there.
      if (!jewel) continue;
      BoardPlace at = toPlace(jewel->jewel.JewelPosition);
      if (at.x != x || at.y != y)
        return eng::format("the jewel at ({}, {}) says it stands at ({}, {})", x, y, jewel->jewel.JewelPosition.x,
                           jewel->jewel.JewelPosition.y);
      // Compares addresses: it must be the very same object, not an equal one.
      if (spawner->JewelGrib[x][y].get() != &jewel->object())
        return eng::format("JewelGrib at ({}, {}) does not hold the object of the jewel there", x, y);
      // A map value of zero or less marks a hole.
      if (grid->Map[x][y] <= 0) return eng::format("a jewel stands on the hole at ({}, {})", x, y);
    }
  }
  return std::nullopt;
}
