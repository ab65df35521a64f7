// The effect spawner's side of the board's outbound interface: the look (and sound) of what happens there.
#include "board/JewelObj.h"
#include "engine/world.h"
#include "flow/SoundController.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"

// Turns board events into effects, sounds, score and timer calls. JewelCrashArray holds one crash
// mark per place, so a new mark first destroys the one it replaces. The timer and the sound
// controller are looked up at each call and skipped when absent.
void EffectSpawner::crashMarkAt(int x, int y) {
  if (eng::SceneObject* old = JewelCrashArray[x][y].get()) world().destroy(*old);
  JewelCrashArray[x][y] = JewelCash({float(x), float(y), 0});
}

void EffectSpawner::jewelCrashed(int kind, eng::Vec3 at) {
  if (kind < 0 || size_t(kind) >= arrPrefExpEffCrash.size()) return;
  const eng::World::Template& make = arrPrefExpEffCrash[size_t(kind)];
  // The template is tested first, so a kind without one does not use up a call in the budget's
  // count.
  if (!make || !allowed(FireworkBudget::Kind::Burst)) return;
  eng::SceneObject& crash = world().instantiate(make, JewelCrashParent.get());
  crash.setPosition({at.x, at.y, JewelObj::CRASH_DEPTH});
  world().destroy(crash, JewelObj::CRASH_LIFE);
  shown(crash);
}

void EffectSpawner::jewelScored(eng::Vec3 at) {
  ScoreInc(at);
  ShowPar_Star(at);
}

void EffectSpawner::comboKept() { ContinueCombo(); }

void EffectSpawner::specialJewelMade(eng::SceneObject& jewel, int power) {
  if (power == Power::BOOM && jewel.child(0)) Enchant(*jewel.child(0));
  if (Timer* timer = Timer::timer.get()) timer->SpecialJewelMet(power);
}

void EffectSpawner::timeJewelMade(eng::SceneObject& jewel) {
  Clock(jewel);
  if (Timer* timer = Timer::timer.get()) timer->SpecialJewelMet(code(Power::TIME));
}

void EffectSpawner::cellEffectRemoved(const Cell& cell) {
  SoundController* sound = SoundController::Sound.get();
  // Only ice and lock have a look here; any other cell effect goes silently. The sound plays even
  // when the crash effect could not be made.
  if (cell.CellEffect == kCellEffectIce) {
    IceCrash(cell.CellPosition);
    if (sound) sound->IceCrash();
  } else if (cell.CellEffect == kCellEffectLock) {
    LockCrash(cell.CellPosition);
    if (sound) sound->LockCrash();
  }
}
