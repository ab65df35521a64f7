// The committed level files: every Arcade board and the Classic board load, use only codes the board
// knows, and every Arcade board has a layered cell (else its star never comes).
#include <gtest/gtest.h>

#include <string>

#include "board/LevelFile.h"

namespace {

struct Census {
  int cells = 0, layered = 0, holes = 0;
};

Census census(const Grid<int>& map) {
  Census c;
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y) {
      int code = map[x][y];
      if (code <= 0) {
        ++c.holes;
        continue;
      }
      ++c.cells;
      if (cellTypeOfCode(code) >= 2) ++c.layered;
    }
  return c;
}

}  // namespace

TEST(LevelFiles, EveryArcadeBoardLoadsAndCanBeWon) {
  int bad = 0;
  for (int level = 1; level <= 2500; ++level) {
    const std::string name = std::to_string(level);
    auto text = loadLevelText(name);
    ASSERT_TRUE(text.has_value()) << "Maps/" << name << " is missing";
    LevelParse parsed = parseLevelText(*text);
    if (!parsed.map) {
      ADD_FAILURE() << "Maps/" << name << ": " << parsed.error;
      if (++bad > 10) return;
      continue;
    }
    Census c = census(*parsed.map);
    EXPECT_GE(c.layered, 1) << "Maps/" << name << " has no layered cell";
    EXPECT_GE(c.cells, 30) << "Maps/" << name;
  }
}

TEST(LevelFiles, ClassicIsAFullPlainBoard) {
  auto text = loadLevelText("classic");
  ASSERT_TRUE(text.has_value());
  LevelParse parsed = parseLevelText(*text);
  ASSERT_TRUE(parsed.map) << parsed.error;
  Census c = census(*parsed.map);
  EXPECT_EQ(c.cells, 63);
  EXPECT_EQ(c.layered, 0);
}
