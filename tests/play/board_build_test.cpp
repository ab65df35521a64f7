// Building the board: the level text, cells and their counts, the frame, the first fill.
#include <gtest/gtest.h>

#include <map>

#include "board/CellObj.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "board/LevelFile.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "play/GameController.h"
#include "play/Supporter.h"
#include "flow/MapWorld.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "services/ButtonActionController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;

namespace {

// With the default of eight further rows this makes nine lines, the 63 codes of a 7 by 9 board.
// The first line is the top row; nothing here checks how many codes a line holds, which the tests
// use to build broken texts.
std::string rowsText(const std::string& first, const std::string& rest, int restRows = 8) {
  std::string text = first + "\n";
  for (int i = 0; i < restRows; ++i) text += rest + "\n";
  return text;
}

// No three of a kind in a row or column anywhere on the board.
bool hasLineOfThree(const std::vector<std::string>& k) {
  // Looks just towards higher columns and rows, which is enough: a run of three is found from its
  // lowest cell in that direction. The c + 2 and r + 2 tests come first in their conditions and
  // keep the index on the board.
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 7; ++c) {
      char v = k[size_t(r)][size_t(c)];
      // A blank is a place without a jewel, and three blanks side by side are not a line.
      if (v == ' ') continue;
      if (c + 2 < 7 && k[size_t(r)][size_t(c + 1)] == v && k[size_t(r)][size_t(c + 2)] == v) return true;
      if (r + 2 < 9 && k[size_t(r + 1)][size_t(c)] == v && k[size_t(r + 2)][size_t(c)] == v) return true;
    }
  return false;
}

// Counts the children of the border layer by name. A name that never occurs is absent from the
// map, and reading it with [] gives 0, which the full-board test relies on for the inner corners.
std::map<std::string, int> borderPieces() {
  std::map<std::string, int> count;
  eng::SceneObject* layer = GribManager::cell->BorderParent.get();
  for (size_t i = 0; i < layer->childCount(); ++i) count[layer->child(i)->name()]++;
  return count;
}

}  // namespace

// The map is indexed [column][row] with row 0 at the bottom, while the text starts at the top. The
// seventh code of the first line therefore lands in [6][8].
TEST(LevelText, RowsFillFromTheTop) {
  LevelParse p = parseLevelText(rowsText("1,1,1,1,1,1,0", "1,1,1,1,1,1,1"));
  ASSERT_TRUE(p.map) << p.error;
  EXPECT_EQ((*p.map)[6][8], 0) << "the first line is the top row";
  EXPECT_EQ((*p.map)[6][0], 1);
  EXPECT_EQ((*p.map)[0][8], 1);
}

TEST(LevelText, SeparatorsAndLineEnds) {
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  const std::string good = rowsText("1,2,3,14,25,1,1", "1,1,1,1,1,1,1");
  std::string crlf = good;
  // The step of 2 passes the new carriage return and its line feed. The first line feed is at 15;
  // after the insert it is at 16 and the search goes on from 17. A smaller step would find the
  // same line feed again without end.
  for (size_t i = 0; (i = crlf.find('\n', i)) != std::string::npos; i += 2) crlf.insert(i, "\r");
  std::string tabs = good;
  for (char& c : tabs)
    if (c == ',') c = '\t';
  // An empty place between two separators refuses the text, as with a blank line or a comma before
  // the line end, but a carriage return with its line feed counts as one line end. Past the 63rd
  // code nothing is judged, not even empty places.
  const Case cases[] = {
      {"line feeds", good, true},
      {"carriage return and line feed", crlf, true},
      {"tabs", tabs, true},
      {"text after the 63rd code", good + "junk,,\n\n", true},
      {"spaces and signs around codes", " +1 ,1, 1,1 ,1,1,-1\n" + rowsText("1,1,1,1,1,1,1", "1,1,1,1,1,1,1", 7), true},
      {"a blank line between rows", "1,1,1,1,1,1,1\n\n" + rowsText("1,1,1,1,1,1,1", "1,1,1,1,1,1,1", 7), false},
      {"a row ending in a comma", "1,1,1,1,1,1,1,\n" + rowsText("1,1,1,1,1,1,1", "1,1,1,1,1,1,1", 7), false},
      {"62 codes", rowsText("1,1,1,1,1,1", "1,1,1,1,1,1,1"), false},
      {"a word", rowsText("1,1,x,1,1,1,1", "1,1,1,1,1,1,1"), false},
      {"a number with a tail", rowsText("1,1,12a,1,1,1,1", "1,1,1,1,1,1,1"), false},
  };
  for (const Case& c : cases) {
    LevelParse p = parseLevelText(c.text);
    EXPECT_EQ(bool(p.map), c.loads) << c.what << ": " << p.error;
  }
}

// A refused code must be reported with its place. Pieces count from 1, but rows and columns from 0
// with row 8 at the top, so the fourth code of the first line is piece 4 at row 8, column 3.
TEST(LevelText, UnknownCodesAreRefusedWithTheirPlace) {
  struct Case {
    int code;
    bool known;
  };
  // Negative codes are accepted like 0. Two-digit codes are not a plain range: 20 is known but 10
  // is not, and 14 and 15 are known but 16 is not.
  const Case cases[] = {{0, true},   {-3, true},  {1, true},   {9, true},  {10, false}, {11, false}, {14, true},
                        {15, true},  {16, false}, {20, true},  {33, false}, {94, true}, {99, false}, {100, false},
                        {254, false}};
  for (const Case& c : cases) {
    std::string first = "1,1,1," + std::to_string(c.code) + ",1,1,1";
    LevelParse p = parseLevelText(rowsText(first, "1,1,1,1,1,1,1"));
    EXPECT_EQ(bool(p.map), c.known) << "code " << c.code;
    if (!c.known) {
      EXPECT_NE(p.error.find("piece 4 (row 8, column 3)"), std::string::npos) << p.error;
    }
  }
}

// A single digit is the type, with effect 0. With two digits the tens are the type and the units
// the effect: 25 gives type 2 and effect 5, and 40 gives type 4 and effect 0.
TEST(LevelText, DecodesTypeAndEffect) {
  struct Case {
    int code, type, effect;
  };
  const Case cases[] = {{1, 1, 0}, {3, 3, 0}, {9, 9, 0}, {14, 1, 4}, {15, 1, 5}, {25, 2, 5}, {34, 3, 4}, {40, 4, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(cellTypeOfCode(c.code), c.type) << c.code;
    EXPECT_EQ(cellEffectOfCode(c.code), c.effect) << c.code;
  }
}

class BoardBuild : public PlaySceneTest {};

TEST_F(BoardBuild, LayeredCellsCountOnlyWhenTheyHaveLayers) {
  // A row may be written as seven bare digits, but one with a two-digit code needs commas. The
  // codes of this first row go to row 8, columns 0 to 6, so 14 is at [1][8] and 25 at [4][8].
  openLevel({"1,14,3,15,25,1,1", "1111111", "1111111", "1111111", "1111111", "1111111", "1111111", "1111111",
         "1111111"});
  // 14 and 15 are plain cells with a lock or ice: only 3 and 25 hold layers.
  EXPECT_EQ(GameController::action->CellNotEmpty, 2);
  CellObj* locked = GribManager::cell->GribCellObj[1][8].get();
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->cell.CellType, 1);
  EXPECT_EQ(locked->cell.CellEffect, 4);
  EXPECT_EQ(GribManager::cell->GribCellObj[4][8]->cell.CellType, 2);
  EXPECT_EQ(GribManager::cell->GribCellObj[4][8]->cell.CellEffect, 5);
}

// With no holes the frame follows the outer edge: one piece for each of the 7 columns at bottom
// and top, one for each of the 9 rows at either side, and one of each outer corner.
TEST_F(BoardBuild, FullBoardFrame) {
  openLevel(kFullBoard);
  auto pieces = borderPieces();
  EXPECT_EQ(pieces["board/side0"], 7);
  EXPECT_EQ(pieces["board/side1"], 7);
  EXPECT_EQ(pieces["board/side2"], 9);
  EXPECT_EQ(pieces["board/side3"], 9);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(pieces["board/corner" + std::to_string(c)], 1) << "outer corner " << c;
  for (int c = 4; c < 8; ++c) EXPECT_EQ(pieces["board/corner" + std::to_string(c)], 0) << "inner corner " << c;
}

// The hole is in the fifth line from the top, which is row 4, at column 3. Each of its four
// neighbours adds one side piece facing it, and the hole brings one of each inner corner, while
// the outer corners stay as they were.
TEST_F(BoardBuild, HoleInTheMiddleFrame) {
  openLevel({"1111111", "1111111", "1111111", "1111111", "1110111", "1111111", "1111111", "1111111", "1111111"});
  auto pieces = borderPieces();
  EXPECT_EQ(pieces["board/side0"], 7 + 1) << "the cell above the hole gets a bottom piece";
  EXPECT_EQ(pieces["board/side1"], 7 + 1);
  EXPECT_EQ(pieces["board/side2"], 9 + 1);
  EXPECT_EQ(pieces["board/side3"], 9 + 1);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(pieces["board/corner" + std::to_string(c)], 1) << "outer corner " << c;
  for (int c = 4; c < 8; ++c) EXPECT_EQ(pieces["board/corner" + std::to_string(c)], 1) << "inner corner " << c;
  EXPECT_EQ(at(3, 4), nullptr) << "no jewel on a hole";
}

TEST_F(BoardBuild, FillHasNoLineAndAMove) {
  struct Case {
    bool arcade;
    uint32_t seed;
  };
  const Case cases[] = {{true, 1}, {true, 2}, {true, 3}, {false, 4}, {false, 5}};
  for (const Case& c : cases) {
    // Seeded before the level is opened, because opening it draws the jewels. The same seed then
    // gives the same board, and the number in a failure message is enough to repeat it.
    eng::random().seed(c.seed);
    openLevel({"1111111", "1101111", "1111111", "1111011", "1111111", "0111111", "1111111", "1111111", "1111111"},
              c.arcade ? MODE_ARCADE : MODE_CLASSIC);
    std::vector<std::string> k = kinds();
    EXPECT_FALSE(hasLineOfThree(k)) << "seed " << c.seed;
    // Despite its name this returns true when a move exists; Autoplay likewise goes on to play the
    // pair in AvaiableObj when it is true.
    EXPECT_TRUE(Supporter::sp->isNoMoreMove()) << "seed " << c.seed;
    bool sawKind6 = false;
    for (auto& row : k) sawKind6 |= row.find('6') != std::string::npos;
    // Kind 6 is checked in Arcade alone. Classic boards may hold it, but a given seed need not
    // draw it, so its absence there is no failure.
    if (c.arcade) {
      EXPECT_FALSE(sawKind6) << "Arcade draws kinds 0..5 only";
    }
    EXPECT_LT(GribManager::iCountReCreate, 31);
  }
}

TEST_F(BoardBuild, ColumnStartsAtItsHighestLock) {
  openLevel({"1111111", "1111111", "1111111", "1,1,1,14,1,1,1", "1111111", "1111111", "1111111", "1111111", "1111111"});
  // The lock is at column 3, row 5: the fill starts there.
  for (int y = 0; y < 5; ++y) EXPECT_EQ(at(3, y), nullptr) << "row " << y;
  // The locked cell itself gets a jewel. The five cells below it exist as plain cells and still
  // start empty.
  for (int y = 5; y < 9; ++y) EXPECT_NE(at(3, y), nullptr) << "row " << y;
}

TEST_F(BoardBuild, BrokenLevelLeavesTheSceneWithOneLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* needle;
  };
  // Three codes are reported as 4 pieces because the empty text after the final line feed counts
  // as one more. In the last row the bad code is the seventh of its line, hence piece 7 but column
  // 6.
  const Case cases[] = {
      {"too few codes", "1,1,1\n", "only 4 pieces, 63 codes needed"},
      {"a word", rowsText("1,1,a,1,1,1,1", "1,1,1,1,1,1,1"), "piece 3 (row 8, column 2) \"a\" is not an integer"},
      {"code 10", rowsText("1,1,1,1,1,1,10", "1,1,1,1,1,1,1"), "piece 7 (row 8, column 6) holds the unknown code 10"},
  };
  world.registerScene("HomeScene", [](eng::World& w) { w.createObject("Home"); });
  for (const Case& c : cases) {
    // A new capture for each case, so that a count of 1 means one line for this load and not a sum
    // over the loads before it.
    eng::LogCapture log;
    loadLevelText(c.text);
    ASSERT_TRUE(GribManager::cell);
    // Checked before more frames run, while the play scene is still there; the move to the home
    // scene is expected within the two frames that follow.
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y) EXPECT_FALSE(GribManager::cell->GribCell[x][y]) << "no half-built board";
    frames(2);
    EXPECT_EQ(log.count("Level \"Maps/play-test\" cannot be played"), 1) << c.what;
    EXPECT_TRUE(log.contains(c.needle)) << c.what;
    EXPECT_NE(runState.levelError.find(c.needle), std::string::npos) << "kept for the report: " << c.what;
    EXPECT_EQ(world.sceneName(), "HomeScene") << c.what << ": with no world map yet, back home";
  }
}

// Back to the map of the level's own world, whichever map was shown last (a level opened from the command
// line, or reached with the next-level button across a world's end).
TEST_F(BoardBuild, MissingLevelGoesBackToTheMapOfItsWorld) {
  // With the map scenes registered, the way out of a failed level is a map and no longer the home
  // scene.
  for (const MapWorld& w : kMapWorlds) world.registerScene(w.scene, [](eng::World& to) { to.createObject("Map"); });
  struct Case {
    int level;
    const char* lastMapShown;
    const char* map;
  };
  // The level number decides, not the last map shown: 1207 lies in 1001 to 1500, so world 3 opens
  // although MapScene was shown last. 501 is the first level of world 2.
  for (Case c : {Case{2, "MapScene", "MapScene"}, Case{1207, "MapScene", "MapScene_World3"},
                 Case{501, "MapScene", "MapScene_World2"}, Case{2500, "MapScene_World2", "MapScene_World5"}}) {
    eng::LogCapture log;
    eng::prefs().setString(ButtonActionController::KEY_CUR_MAP_SCENE, c.lastMapShown);
    PLayerInfo::MODE = 1;
    PLayerInfo::MapPlayer = Player{};
    PLayerInfo::MapPlayer.Level = c.level;
    // The file is looked up by name and the map is chosen by Level, so one missing name serves for
    // all the numbers.
    PLayerInfo::MapPlayer.Name = "no-such-level";
    world.loadSceneNow("PlayScene");
    frames(2);
    EXPECT_EQ(log.count("Level \"Maps/no-such-level\" cannot be played: the file is missing"), 1) << c.level;
    EXPECT_EQ(world.sceneName(), c.map) << c.level;
    EXPECT_FALSE(world.quitRequested());
  }

  // A level read well afterwards leaves no failure behind.
  openLevel(std::vector<std::string>(9, "1111111"));
  EXPECT_EQ(runState.levelError, "");
}

// However long the first frames take (a slow machine; the pictures for the window are made in the first ones),
// the level opens once its board is built: the build's own waits may end after the start's 1.5 s.
TEST_F(BoardBuild, OpensForPlayWhateverTheFrameLength) {
  for (float step : {1.f / 60, 0.1f, 0.25f, 1.f / 3}) {
    loadLevel(kFullBoard);
    // Allows six seconds of game time at whatever frame length, 24 frames at 0.25 s, and stops as
    // soon as play opens.
    for (int i = 0; i < int(6 / step) && !playOpen(); ++i) frame(step);
    ASSERT_TRUE(playOpen()) << "frames of " << step << " s";
    EXPECT_EQ(GameController::action->GameState, Timer::PLAYING);
    // GameTime counts down, so a lower value after three frames shows that the clock was started
    // and not merely that the state says PLAYING.
    float before = Timer::timer->GameTime;
    frames(3);
    EXPECT_LT(Timer::timer->GameTime, before) << "the clock runs, frames of " << step << " s";
  }
}
