#pragma once
// The record of one jewel: its kind, its board place and its power.
#include "engine/math.h"

struct Jewel {
  int JewelType = 0;           // 0..5 Arcade, 0..6 Classic; 8 the magic jewel; 99 the star
  eng::Vec2 JewelPosition{};   // column, row
  int JewelPower = 0;          // 0, or the code of a Power
};

inline constexpr int kMagicJewelType = 8;
inline constexpr int kStarJewelType = 99;

// The powers of special jewels (GameController::Power); JewelPower holds their codes.
enum class Power : int { BOOM = 1, ROW_LIGHTING = 2, COLLUMN_LIGHTING = 3, TIME = 4, MAGIC = 8 };

constexpr int code(Power power) { return int(power); }
constexpr bool operator==(int jewelPower, Power power) { return jewelPower == code(power); }
