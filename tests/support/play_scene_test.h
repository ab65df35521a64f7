#pragma once
// The one harness of play-scene tests: the real "PlayScene" on a level given as text (or a level of the
// assets, or without its board), frames stepped with the board's bookkeeping checked after each, and the
// board read and painted by kind.
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "board/JewelObj.h"
#include "common/PlayMode.h"
#include "common/Ulti.h"
#include "scenes/play_hud.h"
#include "tests/support/game_test.h"


struct BoardPlace;

// Board places in test messages.
std::ostream& operator<<(std::ostream& os, const BoardPlace& p);

namespace testsupport {

// Nine rows of seven characters, top row first: a digit is a kind, 'M' the magic jewel kind, '.' keeps
// what the fill drew, ' ' expects no jewel.
using KindPicture = std::vector<std::string>;

// A full board of plain cells, and the same with one row (0 = bottom) replaced.
inline const std::vector<std::string> kFullBoard(9, "1111111");
std::vector<std::string> boardWith(int row, const std::string& line);

// A board without any line: kinds 3, 4 and 5 in diagonal stripes, so that kinds 0, 1 and 2 are free for
// the lines a test builds.
KindPicture stripes();
struct KindAt {
  int x, y, kind;
};
KindPicture with(KindPicture picture, std::initializer_list<KindAt> kinds);

class PlaySceneTest : public GameTest {
 public:
  explicit PlaySceneTest(uint32_t seed = 20240611);

  // Loads the play scene on a level given as rows of codes (levelText), under the level number `level`
  // (level 1 would open the help panel); Classic plays the same board, as "classic".
  void loadLevel(const std::vector<std::string>& rows, uint8_t mode = MODE_ARCADE, int level = 2);
  void loadLevelText(const std::string& text, uint8_t mode = MODE_ARCADE, int level = 2);
  // The same, then steps until play opens; the test fails if it never does.
  void openLevel(const std::vector<std::string>& rows, uint8_t mode = MODE_ARCADE, int level = 2);
  // A level of the assets, Arcade, open for play.
  void openAssetLevel(int level);
  // The board is built and open: input allowed, blocker hidden.
  static bool playOpen();

  // The play scene on level `level` of the assets, its first frame stepped.
  void loadPlayScene(uint8_t mode, int level);
  // With withBoard false the play scene is built without its board's build, drop and move finder: the
  // level clock, the panels, the effect spawner and an empty jewel layer for the jewels a test places.
  // openPlayWithoutBoard() then does what the controller does once a board is built: the clock starts, the
  // state is PLAYING and the board is unblocked.
  bool withBoard = true;
  void openPlayWithoutBoard();
  // A scene of that name that holds only the surviving services, for the ways out of the play scene.
  void standInScene(const char* name);
  // A jewel of the spawner's template standing at (x, y) in both jewel grids.
  JewelObj& placeJewel(int x, int y, int kind, int power = 0);

  JewelObj* at(int x, int y) const;
  int kindAt(int x, int y) const;
  void setKind(int x, int y, int kind, int power = 0);
  void paint(const KindPicture& picture);
  std::vector<std::string> kinds() const;  // the board as a picture, top row first ('*' the star)
  int64_t score() const;                    // the running score, -1 without a play scene
  int combo() const;                        // the effect spawner's combo count, -1 without one

  // The primary button at a screen position: down this frame, then held; released the next.
  void press(eng::Vec2 screen);
  void release();
  eng::Vec2 screenOf(int x, int y) const;
  // The swap test of the controller, as the touch handling calls it.
  void swap(BoardPlace a, BoardPlace b);

  PlayHud hud;              // of the play scene loaded last
  bool checkBoard = true;   // the board's bookkeeping after every frame
  std::vector<std::string> scenesBuilt;  // the play scene's and the stand-ins' builds, in order

 protected:
  void afterFrame() override;
};

// The board places of a list, in list order.
std::vector<BoardPlace> places(const JewelList& list);

}  // namespace testsupport
