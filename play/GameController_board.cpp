// The play controller's side of the board's outbound interface: what the cells and jewels tell it.
#include "board/JewelObj.h"
#include "board/SpawnController.h"
#include "engine/random.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "play/Supporter.h"

static_assert(GameController::DROP_SPEED == JewelObj::DROP_SPEED);

void GameController::layeredCellsCounted(int layeredCells) { CellNotEmpty = layeredCellsAtStart = layeredCells; }

void GameController::lineFound(const JewelList& line, eng::SceneObject& jewel) { JewelProcess(line, jewel); }

void GameController::starMoved() { WinChecker(); }

void GameController::powerFired(JewelObj& jewel, int power) {
  EffectSpawner* effects = EffectSpawner::effect.get();
  BoardPlace p = toPlace(jewel.jewel.JewelPosition);
  eng::Vec3 at = jewel.object().position();
  switch (Power(power)) {
    case Power::BOOM:
      PBoom(p.x, p.y);
      if (effects) effects->boom(at);
      break;
    case Power::ROW_LIGHTING:
      if (effects) effects->FireArrow(at, false);
      PDestroyRow(p.x, p.y);
      break;
    case Power::COLLUMN_LIGHTING:
      if (effects) effects->FireArrow(at, true);
      PDestroyCollumn(p.x, p.y);
      break;
    case Power::TIME:
      PBonusTime();
      break;
    case Power::MAGIC:
      PDestroyType(eng::random().range(0, 6), at);
      break;
  }
}

// The neighbours' locks and ice break.
void GameController::jewelDestroyed(int x, int y) { CellRemoveEffect(x, y); }

// Every burst restarts the countdowns to the drop and to the no-move check, without switching them on.
void GameController::jewelBurst() {
  SpawnController* controller = drop.get();
  if (!controller) return;
  controller->DELAY = DROP_DELAY;
  if (Countdown* check = controller->scriptNoMoreMoveC.get()) check->DELAY = MOVE_CHECK_DELAY;
}

// The move finder's 5 s search countdown starts again.
void GameController::jewelGone() {
  if (Supporter* finder = Supporter::sp.get()) finder->RefreshTime();
}

void GameController::layeredCellCleared() {
  CellNotEmpty--;
  if (CellNotEmpty == 0) isShowStar = true;
}

void GameController::starPlaced(JewelObj& star) { JewelStar = star; }

void GameController::refillBonusPower() {
  if (!isAddPower) return;
  AddBonusPower();
  isAddPower = false;
}

void GameController::refillStar() {
  if (!isShowStar) return;
  isShowStar = false;
  ShowStar();
  isStar = true;
}

// Without a move finder any board counts as playable.
bool GameController::boardHasMove() {
  Supporter* finder = Supporter::sp.get();
  return !finder || finder->isNoMoreMove();
}

bool GameController::noMoveFound() const { return Supporter::sp && Supporter::sp->isNomove; }

bool GameController::playing() const { return GameState == Timer::PLAYING; }
