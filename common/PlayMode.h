#pragma once
// The mode of the level being played (PLayerInfo::MODE): Arcade 1, Classic 0.
#include "common/RunState.h"

inline bool isArcadeMode() { return runState.MODE == 1; }
