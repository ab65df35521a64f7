// The play controller: resolving lines and arming the drop.
#include "board/JewelObj.h"
#include "board/SpawnController.h"
#include "flow/SoundController.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"

// Resolves a swap in two halves, one for each jewel. A line of three or more goes to ListProcess;
// only without one does a magic jewel fire, clearing the other jewel, then that jewel's kind, then
// itself. If list1 is short, obj1 is magic and obj2 is of kind 2, obj2 goes first, then every kind
// 2 jewel.
void GameController::JewelProcess(const JewelList& list1, const JewelList& list2, eng::SceneObject& obj1,
                                  eng::SceneObject& obj2) {
  eng::Ref<JewelObj> a = obj1.getComponent<JewelObj>();
  eng::Ref<JewelObj> b = obj2.getComponent<JewelObj>();
  if (!a || !b) return;
  // Both kinds are read before either half runs, because the first half may destroy a jewel whose
  // kind the second half needs.
  int kindA = a->jewel.JewelType;
  int kindB = b->jewel.JewelType;
  if (list1.size() >= 3) {
    ListProcess(list1, obj2, &obj1, kindA);
  } else if (kindA == kMagicJewelType) {
    eng::Vec3 from = obj2.position();
    if (b) b->Destroy();
    PDestroyType(kindB, from);
    if (a) a->Destroy();
  }
  if (list2.size() >= 3) {
    ListProcess(list2, obj1, &obj2, kindB);
  } else if (kindB == kMagicJewelType) {
    eng::Vec3 from = obj1.position();
    if (a) a->Destroy();
    PDestroyType(kindA, from);
    if (b) b->Destroy();
  }
}

void GameController::JewelProcess(const JewelList& list1, eng::SceneObject& obj1) {
  if (list1.size() <= 2) return;
  const JewelObj* jewel = obj1.getComponent<JewelObj>();
  if (!jewel) return;
  ListProcess(list1, obj1, nullptr, jewel->jewel.JewelType);
}

bool GameController::ListProcess(const JewelList& list, eng::SceneObject& obj, eng::SceneObject* obj1, int type) {
  // The swap passes obj1, and that jewel's place is where a special jewel forms; a single jewel's
  // line passes null and uses obj.
  eng::SceneObject& resolving = obj1 ? *obj1 : obj;
  JewelObj* jewel = resolving.getComponent<JewelObj>();
  JewelScript = jewel;
  if (!jewel) return true;
  eng::Vec2 pos = jewel->jewel.JewelPosition;
  EffectSpawner* effects = EffectSpawner::effect.get();
  // A resolved line also opens the combo window: without it the per-frame combo tick would clear the
  // count before the line's own jewels score, 0.2 s later.
  auto comboStep = [effects] {
    if (!effects) return;
    effects->ComboCount++;
    effects->ContinueCombo();
  };
  // The result is false only for a line of exactly three; a missing jewel, a short list and the
  // longer lines give true.
  if (list.size() <= 2) return true;
  if (list.size() == 3) {
    DestroyJewel(list);
    comboStep();
    dropjewel();
    return false;
  }
  if (list.size() == 4) {
    // Four in line keep their kind and gain BOOM, with one DestroyRandom; five or more become a
    // magic jewel, with two.
    ReGroup(list, type, code(Power::BOOM), pos);
    DestroyRandom();
    comboStep();
    dropjewel();
    return true;
  }
  ReGroup(list, kMagicJewelType, code(Power::MAGIC), pos);
  comboStep();
  DestroyRandom();
  DestroyRandom();
  dropjewel();
  return true;
}

void GameController::DestroyJewel(const JewelList& list) {
  if (SoundController::Sound) SoundController::Sound->JewelCrash();
  if (EffectSpawner* effects = EffectSpawner::effect.get()) effects->glass();
  for (const auto& ref : list)
    if (JewelObj* jewel = ref.get()) jewel->Destroy();
}

void GameController::ReGroup(const JewelList& list, int type, int power, eng::Vec2 pos) {
  if (SoundController::Sound) SoundController::Sound->JewelCrash();
  if (EffectSpawner* effects = EffectSpawner::effect.get()) effects->glass();
  for (const auto& ref : list)
    if (JewelObj* jewel = ref.get()) jewel->ReGroup(pos);
  startRoutine(SpawnJewelPower(type, power, pos), "SpawnJewelPower");
}

// Calling this again before the drop starts both countdowns afresh, so the several calls made
// while one line resolves are harmless.
void GameController::dropjewel() {
  SpawnController* controller = drop.get();
  if (!controller) return;
  controller->DELAY = DROP_DELAY;
  controller->setEnabled(true);
  if (Countdown* check = controller->scriptNoMoreMoveC.get()) {
    check->DELAY = MOVE_CHECK_DELAY;
    check->setEnabled(true);
  }
}
