#pragma once
// The world map's camera. What the rest of the game tells it: how the next map opening was reached.
#include "common/RunState.h"

class CameraMovement {
 public:
  static inline eTypeMoveFrome& pStatusMoveFrom = runState.pStatusMoveFrom;
};
