#pragma once
// The record of one board cell: its layers, its place and the lock or ice on it.
#include "engine/math.h"

struct Cell {
  int CellType = 1;          // 1 plain; n >= 2 a layered cell that turns plain after n - 1 jewels
  eng::Vec2 CellPosition{};  // column, row
  int CellEffect = 0;        // 0 none, 4 lock, 5 ice
};

inline constexpr int kCellEffectLock = 4;
inline constexpr int kCellEffectIce = 5;
