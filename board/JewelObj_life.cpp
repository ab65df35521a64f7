// The life of a jewel: leaving the board, gathering, its landing place, feedback clips and its power.
#include "board/BoardEvents.h"
#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/world.h"

eng::SceneObject* JewelObj::spriteObject() const { return object().child(0); }

eng::Animation* JewelObj::spriteAnimation() const {
  eng::SceneObject* sprite = spriteObject();
  return sprite ? sprite->getComponent<eng::Animation>() : nullptr;
}

// The component is switched on first because JewelStopSuggesttion leaves it disabled.
void JewelObj::playSpriteClip(std::string_view clip) {
  eng::Animation* anim = spriteAnimation();
  if (!anim) return;
  anim->setEnabled(true);
  anim->play(clip);
}

// Empties the jewel's place at once, while the object lives on until _Destroy has finished.
// Removal comes before the repeat test, which does no harm as RemoveFromList clears only this
// jewel's own entries.
void JewelObj::Destroy() {
  BoardPlace p = toPlace(jewel.JewelPosition);
  RemoveFromList(p.x, p.y);
  // One destruction per jewel: a second call (two powers, a list kept across a wait) must not score twice.
  if (destroying_ || !alive()) return;
  destroying_ = true;
  stopRoutine("IEDrop");  // a jewel destroyed in its fall never lands
  startRoutine(_Destroy(), "_Destroy");
}

void JewelObj::RemoveFromList(int x, int y) {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  // Only this jewel's own entries: the place may already hold the jewel that fell in after it.
  if (spawner && onBoard(x, y) && spawner->JewelGribScript[x][y] == this) {
    spawner->JewelGribScript[x][y].reset();
    spawner->JewelGrib[x][y].reset();
  }
  // The collider goes off even when the place already belongs to another jewel.
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(false);
}

// The cell and the board hear of the destruction before the first wait; power, burst and crash
// follow 0.2 s later, then score, combo and the final report on separate frames. Listeners are
// fetched anew after each wait because they may be gone by then.
eng::Routine JewelObj::_Destroy() {
  BoardPlace p = toPlace(jewel.JewelPosition);
  if (GribManager* grid = GribManager::cell.get(); grid && onBoard(p.x, p.y))
    if (CellObj* cell = grid->GribCellObj[p.x][p.y].get()) cell->CelltypeProcess();
  if (BoardEvents* events = BoardEvents::listener.get()) events->jewelDestroyed(p.x, p.y);
  co_await eng::WaitSeconds{DELAY};

  if (jewel.JewelPower > 0) PowerProcess(jewel.JewelPower);
  if (BoardEvents* events = BoardEvents::listener.get()) events->jewelBurst();
  JewelCrash();
  co_await eng::EndOfFrame{};

  if (BoardEffects* effects = BoardEffects::listener.get()) effects->jewelScored(object().position());
  co_await eng::EndOfFrame{};

  if (BoardEffects* effects = BoardEffects::listener.get()) effects->comboKept();
  co_await eng::EndOfFrame{};

  if (BoardEvents* events = BoardEvents::listener.get()) events->jewelGone();
  world().destroy(object());  // ends every routine of this jewel
}

void JewelObj::JewelCrash() {
  // Only plain jewels of kinds 0 to 5 have a crash effect, so the seventh Classic kind, 6, and
  // jewels with a power get none.
  if (jewel.JewelPower != 0 || jewel.JewelType < 0 || jewel.JewelType > 5) return;
  if (BoardEffects* effects = BoardEffects::listener.get()) effects->jewelCrashed(jewel.JewelType, object().position());
}

// Shares destroying_ with Destroy, so a jewel being gathered cannot be destroyed a second time,
// nor the other way round.
void JewelObj::ReGroup(eng::Vec2 pos) {
  if (destroying_ || !alive()) return;
  destroying_ = true;
  stopRoutine("IEDrop");
  startRoutine(_ReGroup(pos), "_ReGroup");
}

eng::Routine JewelObj::_ReGroup(eng::Vec2 pos) {
  BoardPlace p = toPlace(jewel.JewelPosition);
  RemoveFromList(p.x, p.y);
  co_await eng::WaitSeconds{GATHER_WAIT};
  Ulti::MoveTo(object(), pos, GATHER_SLIDE);
  // Destroy would return early here since destroying_ is already set, so the routine is started
  // directly. The slide is not awaited: power and burst come 0.185 + 0.2 s after the gathering
  // began.
  startRoutine(_Destroy(), "_Destroy");
}

// Finds the lowest free place below the jewel, stopping at a lock, and claims it in both grids
// before the fall starts. A filled place does not end the search, so a column must be handled from
// the bottom up: with jewels in rows 1 and 3 and row 0 empty, the upper one would otherwise take
// row 0.
void JewelObj::getNewPosition() {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  GribManager* grid = GribManager::cell.get();
  if (!spawner || !grid) return;
  BoardPlace p = toPlace(jewel.JewelPosition);
  if (!onBoard(p.x, p.y)) return;
  int n = p.y;
  for (int r = p.y - 1; r >= 0; --r) {
    if (grid->Map[p.x][r] <= 0) continue;  // jewels fall past holes
    CellObj* cell = grid->GribCellObj[p.x][r].get();
    if (cell && cell->cell.CellEffect == kCellEffectLock) break;
    if (!spawner->JewelGribScript[p.x][r]) n = r;
  }
  // The old entry is released before the new one is written, so a jewel that stays where it is (n
  // equals p.y) simply registers again.
  if (spawner->JewelGribScript[p.x][p.y] == this) {
    spawner->JewelGribScript[p.x][p.y].reset();
    spawner->JewelGrib[p.x][p.y].reset();
  }
  jewel.JewelPosition = {float(p.x), float(n)};
  spawner->JewelGribScript[p.x][n] = this;
  spawner->JewelGrib[p.x][n] = object();
  if (n != p.y) startFall({float(p.x), float(n)});
}

void JewelObj::startFall(eng::Vec2 to) {
  // One fall at a time: a new landing place replaces the fall under way.
  stopRoutine("IEDrop");
  startRoutine(Ulti::IEDrop(object(), to, DROP_SPEED), "IEDrop");
}

void JewelObj::fallLanded() {
  Bounce();
  RuleChecker();
}

// Plays the clip that points towards the partner: from (3,2) with the partner at (4,2) it is
// MoveBack_Right. Unlike Bounce, it also plays when no listener is set.
void JewelObj::SetBackAnimation(const eng::SceneObject& Obj) {
  if (BoardEvents* events = BoardEvents::listener.get(); events && events->noMoveFound()) return;
  const JewelObj* partner = Obj.getComponent<JewelObj>();
  if (!partner) return;
  eng::Vec2 p = partner->jewel.JewelPosition;
  eng::Vec2 o = jewel.JewelPosition;
  if (p.x == o.x)
    playSpriteClip(p.y > o.y ? "MoveBack_Up" : "MoveBack_Down");
  else
    playSpriteClip(p.x > o.x ? "MoveBack_Right" : "MoveBack_Left");
}

void JewelObj::Bounce() {
  BoardEvents* events = BoardEvents::listener.get();
  if (!events || !events->playing() || events->noMoveFound()) return;
  playSpriteClip("bounce");
}

void JewelObj::JewelDisable() { playSpriteClip("Disable"); }
void JewelObj::JewelEnable() { playSpriteClip("Enable"); }
void JewelObj::JewelSuggesttion() {
  for (auto& arrow : m_arrObjArrow)
    if (eng::SceneObject* a = arrow.get()) a->setActive(true);
  playSpriteClip("Suggesttion_New");
}

// Does nothing unless the suggestion clip is playing, so other clips are not cut off.
void JewelObj::JewelStopSuggesttion() {
  eng::Animation* anim = spriteAnimation();
  if (!anim || !anim->isPlaying("Suggesttion_New")) return;
  anim->stop();
  anim->setEnabled(false);
  for (auto& arrow : m_arrObjArrow)
    if (eng::SceneObject* a = arrow.get()) a->setActive(false);
  // A clip stopped partway can leave the sprite turned, so its rotation is set back.
  if (eng::SceneObject* sprite = spriteObject()) sprite->localRotation = 0;
}

// The effect of a power is left to the listener; without one the jewel just goes on with its
// destruction.
void JewelObj::PowerProcess(int power) {
  if (BoardEvents* events = BoardEvents::listener.get()) events->powerFired(*this, power);
}
