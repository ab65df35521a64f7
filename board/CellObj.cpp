#include "board/CellObj.h"

#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/animation.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "play/EffectSpawner.h"
#include "flow/SoundController.h"
#include "play/GameController.h"

namespace {
eng::Sprite entry(const std::vector<eng::Sprite>& table, int index) {
  return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : eng::Sprite{};
}
}  // namespace

void CellObj::SetSprite(int type) {
  if (GribManager* grid = GribManager::cell.get())
    if (auto* renderer = getComponent<eng::SpriteRenderer>()) renderer->sprite = entry(grid->CellSprite, type);
  setChilEffectSprite(cell.CellEffect);
}

void CellObj::setChilEffectSprite(int celleffect) {
  eng::SceneObject* overlay = object().child(0);
  if (!overlay) return;
  if (celleffect < 1) {
    overlay->setActive(false);
    return;
  }
  overlay->setActive(true);
  if (GribManager* grid = GribManager::cell.get())
    if (auto* renderer = overlay->getComponent<eng::SpriteRenderer>())
      renderer->sprite = entry(grid->EffectSprite, celleffect);
}

void CellObj::SetSpriteEvent() { SetSprite(cell.CellType - 1); }

void CellObj::runAnim() {
  auto* anim = getComponent<eng::Animation>();
  if (!anim) {
    SetSpriteEvent();  // no clip to wait for
    return;
  }
  anim->setEnabled(true);
  if (!anim->play("CellChangeSprite")) SetSpriteEvent();
}

void CellObj::CelltypeProcess() {
  if (cell.CellType < 2) return;
  cell.CellType--;
  runAnim();
  if (cell.CellType != 1) return;
  GameController* controller = GameController::action.get();
  if (!controller) return;
  controller->CellNotEmpty--;
  if (controller->CellNotEmpty == 0) controller->isShowStar = true;
}

void CellObj::RemoveEffect() {
  if (cell.CellEffect < 1) return;
  if (eng::SceneObject* overlay = object().child(0)) overlay->setActive(false);
  EffectSpawner* effects = EffectSpawner::effect.get();
  if (cell.CellEffect == kCellEffectIce) {
    if (effects) effects->IceCrash(cell.CellPosition);
    if (SoundController::Sound) SoundController::Sound->IceCrash();
  } else if (cell.CellEffect == kCellEffectLock) {
    if (effects) effects->LockCrash(cell.CellPosition);
    if (SoundController::Sound) SoundController::Sound->LockCrash();
  }
  cell.CellEffect = 0;
  BoardPlace p = toPlace(cell.CellPosition);
  if (JewelSpawner* spawner = JewelSpawner::spawn.get())
    if (JewelObj* jewel = spawner->jewelAt(p.x, p.y)) jewel->RuleChecker();
}
