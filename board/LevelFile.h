#pragma once
// Level files: 63 integer codes, top row first, cut at tab, line feed and comma. Tests can put level
// texts in memory in place of the asset files.
#include <optional>
#include <string>
#include <string_view>

#include "common/BoardCoords.h"

// The text of "Maps/<mapName>": an in-memory level registered under mapName, else the asset file.
std::optional<std::string> loadLevelText(const std::string& mapName);

// Put a level text in place of the asset "Maps/<mapName>" (tests, tools). Cleared by clearLevelTexts.
void registerLevelText(const std::string& mapName, std::string text);
void clearLevelTexts();

struct LevelParse {
  std::optional<Grid<int>> map;  // the codes [x][y], when the text makes a board
  std::string error;             // otherwise what is wrong and where
};

// Parses the text into codes and checks that every code is one the board knows:
// 0 or less a hole, 1..9, or 11..99 whose units digit is 0 (none), 4 (lock) or 5 (ice).
LevelParse parseLevelText(std::string_view text);

// Cell type and effect of a code, as the board decodes them.
inline constexpr int cellTypeOfCode(int code) { return code < 11 ? (code % 100) % 10 : code / 10; }
inline constexpr int cellEffectOfCode(int code) { return code < 11 ? 0 : code - 10 * (code / 10); }
