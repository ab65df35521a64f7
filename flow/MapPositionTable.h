#pragma once
// Where the level buttons stand on the world maps: the "MapPositions" asset, one "x,y" line per level, level 1
// first, each world's 500 places in that world's own map coordinates. A world whose lines are missing or do not
// read as two finite numbers gets a plain zigzag up its map instead (one log line for the whole table), so every
// level always has a place and no button of that world lands on another.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace MapPositionTable {

constexpr const char* kAssetName = "MapPositions";

// `count` places read from `text`; `problem` is set to one line naming what was wrong (empty when nothing).
std::vector<eng::Vec2> parse(std::string_view text, int count, std::string& problem);
// The same from the asset, logging the problem once.
std::vector<eng::Vec2> load(int count);
// The stand-in place of the button at index (Level - 1).
eng::Vec2 fallback(int index);

}  // namespace MapPositionTable
