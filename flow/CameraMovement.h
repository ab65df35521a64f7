#pragma once
// The world map's camera. What the rest of the game tells it: how the next map opening was reached.
enum class eTypeMoveFrome : int {
  MOVE_FROM_HOME = 0,
  MOVE_FROME_PLAY_NEXT = 1,
  MOVE_FROME_MAP_SWITCH_NEXT = 2,
  MOVE_FROME_MAP_SWITCH_PER = 3,
};

class CameraMovement {
 public:
  static inline eTypeMoveFrome pStatusMoveFrom = eTypeMoveFrome::MOVE_FROM_HOME;
};
