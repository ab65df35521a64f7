/*
 * Checks a settled board for a possible move and acts when there is none. The countdown ends in
 * elapsed, which starts the check; moving jewels put it off, and a found move or a finished level
 * ends it quietly. Otherwise selection is blocked, and Arcade rebuilds the board while Classic
 * hands over to the level clock.
 */
#include "play/NoMoreMoveController.h"

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "common/PlayMode.h"
#include "engine/world.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/GameController.h"
#include "play/Supporter.h"

namespace {
void showOnClock(eng::Ref<eng::SceneObject> Timer::*field, bool on) {
  if (Timer* timer = Timer::timer.get())
    if (eng::SceneObject* object = (timer->*field).get()) object->setActive(on);
}

// Without a controller the level counts as not over.
bool levelOver() {
  GameController* controller = GameController::action.get();
  return controller && (controller->GameState == Timer::WIN || controller->GameState == Timer::LOST);
}
}  // namespace

void NoMoreMoveController::elapsed() {
  startRoutine(checkNomoremove(), "checkNomoremove");
  // A check that met moving jewels has set DELAY to 0.7, which keeps this countdown enabled for
  // another try; otherwise it switches off until dropjewel arms it again.
  if (DELAY <= 0) setEnabled(false);
}

eng::Routine NoMoreMoveController::checkNomoremove() {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  Supporter* finder = Supporter::sp.get();
  if (spawner && spawner->CheckIsJewelsMoving()) {
    DELAY = RETRY_DELAY;
  } else if (finder && !finder->isNoMoreMove() && !levelOver()) {
    showOnClock(&Timer::NoSelect, true);
    if (isArcadeMode())
      startRoutine(ReSpawnGrib(), "ReSpawnGrib");
    else if (Timer* timer = Timer::timer.get())
      timer->classicBoardWithoutMove();
  }
  co_await eng::NextFrame{};
}

eng::Routine NoMoreMoveController::ReSpawnGrib() {
  showOnClock(&Timer::Nomove, true);
  if (TimerUpdate* update = TimerUpdate::Instance.get()) update->disableUpdateTick();
  co_await eng::WaitSeconds{BANNER_WAIT};
  if (JewelSpawner* spawner = JewelSpawner::spawn.get()) {
    forEachColumnMajor([&](int x, int y) {
      JewelObj* jewel = spawner->jewelAt(x, y);
      // The star and jewels with a power are kept; only the plain ones are disabled before
      // Respawn.
      if (jewel && jewel->jewel.JewelType != kStarJewelType && jewel->jewel.JewelPower == 0) jewel->JewelDisable();
    });
  }
  co_await eng::WaitSeconds{DISABLE_WAIT};
  // The spawner is fetched again because it may have gone during the wait.
  if (JewelSpawner* spawner = JewelSpawner::spawn.get()) co_await spawner->Respawn();
}
