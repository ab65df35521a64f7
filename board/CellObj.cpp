/*
 * Keeps one cell's pictures in step with its Cell record. Destroying a jewel lowers CellType at
 * once, while the new layer picture follows from the animation's key frame, or directly when no
 * clip can play. A lock or ice is separate: removing it leaves the layers alone and has the jewel
 * standing there check its lines again.
 */
#include "board/CellObj.h"

#include "board/BoardEvents.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/animation.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace {
// An index outside the table gives an empty sprite, so CellType 0, passed as -1, draws nothing.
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

// CellSprite starts at layer 1, so CellType 3 shows entry 2; EffectSprite is indexed by the effect
// itself.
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
  // Only the step from 2 to 1 reports; 3 to 2 still leaves a layer.
  if (cell.CellType != 1) return;
  if (BoardEvents* events = BoardEvents::listener.get()) events->layeredCellCleared();
}

void CellObj::RemoveEffect() {
  if (cell.CellEffect < 1) return;
  if (eng::SceneObject* overlay = object().child(0)) overlay->setActive(false);
  // Reported before the reset below, because the listener reads which effect broke from the cell.
  if (BoardEffects* effects = BoardEffects::listener.get()) effects->cellEffectRemoved(cell);
  cell.CellEffect = 0;
  BoardPlace p = toPlace(cell.CellPosition);
  if (JewelSpawner* spawner = JewelSpawner::spawn.get())
    if (JewelObj* jewel = spawner->jewelAt(p.x, p.y)) jewel->RuleChecker();
}
