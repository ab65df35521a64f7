#pragma once
// The mode of the level being played, PLayerInfo::MODE: Arcade 1, Classic 0.
#include <cstdint>

#include "common/RunState.h"

inline constexpr uint8_t MODE_CLASSIC = 0;
inline constexpr uint8_t MODE_ARCADE = 1;

inline bool isArcadeMode() { return runState.MODE == MODE_ARCADE; }
