/*
 * Refills the board in one routine: existing jewels drop first, new ones are spawned at the end of
 * that frame, then the bonus power and star events go out. The board and the event listeners are
 * reached through shared references, each tested for null before use. Spawning also starts a
 * second routine that enables the no-move check after a short wait.
 */
#include "board/SpawnController.h"

#include <array>

#include "board/BoardEvents.h"
#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "common/PlayMode.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

void SpawnController::elapsed() {
  startRoutine(DropAndSpawn(), "DropAndSpawn");
  setEnabled(false);
}

eng::Routine SpawnController::DropAndSpawn() {
  Drop();
  co_await eng::EndOfFrame{};
  Spawn();
  BonusPower();
  ShowStar();
}

void SpawnController::Drop() {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  GribManager* grid = GribManager::cell.get();
  if (!spawner || !grid) return;
  forEachRowMajor([&](int x, int y) {
    JewelObj* jewel = spawner->jewelAt(x, y);
    if (!jewel) return;
    CellObj* cell = grid->GribCellObj[x][y].get();
    if (cell && cell->cell.CellEffect == kCellEffectLock) return;
    jewel->getNewPosition();
  });
}

void SpawnController::Spawn() {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  GribManager* grid = GribManager::cell.get();
  if (spawner && grid) {
    std::array<int, kBoardColumns> count{};
    for (int x = 0; x < kBoardColumns; ++x) {
      // Lowest row to fill: the one above the column's highest lock, since new jewels cannot pass
      // it. With locks in rows 2 and 5 the scan from the top stops at 5, so only rows 6 to 8 are
      // filled; without a lock it stays 0.
      int a = 0;
      for (int y = kBoardRows - 1; y >= 0; --y)
        if (CellObj* c = grid->GribCellObj[x][y].get(); c && c->cell.CellEffect == kCellEffectLock) {
          a = y + 1;
          break;
        }
      for (int y = a; y < kBoardRows; ++y) {
        if (!grid->GribCellObj[x][y] || spawner->JewelGribScript[x][y]) continue;
        // The count keeps new jewels of one column apart: three empty places start at heights 10,
        // 11 and 12.
        spawnOne(*spawner, x, y, count[size_t(x)]++);
      }
    }
  }
  // Started even when the spawner or grid is gone, so the no-move check is still enabled.
  startRoutine(IEEnableCheckNoMoreMove(), "IEEnableCheckNoMoreMove");
}

void SpawnController::spawnOne(JewelSpawner& spawner, int x, int y, int stacked) {
  eng::SceneObject* object = spawner.JewelInstantiate(x, y);
  JewelObj* jewel = object ? object->getComponent<JewelObj>() : nullptr;
  if (!jewel) return;
  // TIME_CHANCE is a threshold to exceed, so a uniform draw from 0 to 1 passes about once in a
  // hundred. Classic draws no number here.
  if (isArcadeMode() && eng::random().value() > TIME_CHANCE) {
    jewel->jewel.JewelPower = code(Power::TIME);
    if (BoardEffects* effects = BoardEffects::listener.get()) effects->timeJewelMade(*object);
  }
  object->localPosition = {object->localPosition.x, SPAWN_HEIGHT + float(stacked), 0};
  jewel->startFall({float(x), float(y)});
  if (eng::SpriteRenderer* r = jewel->render.get()) r->setEnabled(true);
}

eng::Routine SpawnController::IEEnableCheckNoMoreMove() {
  co_await eng::WaitSeconds{SETTLE_WAIT};
  if (Countdown* check = scriptNoMoreMoveC.get()) {
    check->DELAY = NO_MOVE_DELAY;
    check->setEnabled(true);
  }
}

void SpawnController::BonusPower() {
  if (BoardEvents* events = BoardEvents::listener.get()) events->refillBonusPower();
}

void SpawnController::ShowStar() {
  if (BoardEvents* events = BoardEvents::listener.get()) events->refillStar();
}
