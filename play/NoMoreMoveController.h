#pragma once
// The settle check: once its countdown ends and the board is still, asks for a move; without one,
// rebuilds the board (Arcade) or ends the game (Classic).
#include "board/Countdown.h"
#include "engine/routine.h"

class NoMoreMoveController : public Countdown {
 public:
  static constexpr float RETRY_DELAY = 0.7f;
  static constexpr float BANNER_WAIT = 1.5f;
  static constexpr float DISABLE_WAIT = 0.4f;

  eng::Routine checkNomoremove();
  eng::Routine ReSpawnGrib();

 protected:
  void elapsed() override;
};
