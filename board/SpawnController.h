#pragma once
// Drop and refill: once its countdown runs out, every jewel not pinned by a lock falls to its landing
// place and new jewels fall in from above the board.
#include "board/Countdown.h"
#include "engine/ref.h"
#include "engine/routine.h"

class JewelSpawner;

class SpawnController : public Countdown {
 public:
  static constexpr float SPAWN_HEIGHT = 10.f;
  static constexpr float TIME_CHANCE = 0.99f;
  static constexpr float SETTLE_WAIT = 0.2f;
  static constexpr float NO_MOVE_DELAY = 0.7f;

  eng::Ref<Countdown> scriptNoMoreMoveC;  // the no-move check

  eng::Routine DropAndSpawn();
  void Drop();
  void Spawn();
  eng::Routine IEEnableCheckNoMoreMove();
  void BonusPower();
  void ShowStar();

 protected:
  void elapsed() override;

 private:
  void spawnOne(JewelSpawner& spawner, int x, int y, int stacked);
};
