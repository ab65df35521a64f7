#pragma once
// The record of one jewel: its kind, its board place and its power.
#include "engine/math.h"

struct Jewel {
  int JewelType = 0;           // 0..5 Arcade, 0..6 Classic; 8 the magic jewel; 99 the star
  eng::Vec2 JewelPosition{};   // column, row
  int JewelPower = 0;          // 0, or a power code of GameController::Power
};

inline constexpr int kMagicJewelType = 8;
inline constexpr int kStarJewelType = 99;
