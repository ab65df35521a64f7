#pragma once
// A headless play scene built from a level text held in memory. Every frame stepped through the fixture
// also checks the board's bookkeeping.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/JewelObj.h"
#include "common/BoardCoords.h"
#include "engine/input.h"
#include "engine/world.h"

// Board places in test messages.
inline std::ostream& operator<<(std::ostream& os, const BoardPlace& p) { return os << "(" << p.x << "," << p.y << ")"; }

namespace playtest {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLevelName = "play-test";

// A full board of plain cells, and the same with one row (0 = bottom) replaced.
inline const std::vector<std::string> kFull(9, "1111111");
inline std::vector<std::string> levelWith(int row, const std::string& line) {
  std::vector<std::string> rows = kFull;
  rows[size_t(8 - row)] = line;
  return rows;
}

// Nine lines of seven codes, top row first, from rows of digits ("1101111"); a row holding commas is
// taken as it stands ("1,14,1,25,1,1,1").
std::string levelText(const std::vector<std::string>& rows);

// Nine rows of seven characters, top row first: a digit is a kind, 'M' the magic jewel kind, '.' keeps
// what the fill drew, ' ' expects no jewel.
using KindPicture = std::vector<std::string>;

class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture();
  ~PlayFixture() override;

  // Loads the play scene on the given level (Arcade unless arcade is false) and steps until play opens.
  void start(const std::vector<std::string>& rows, bool arcade = true);
  void loadOnly(const std::string& text, bool arcade = true);

  void frame();
  void frames(int n);
  void seconds(float s);  // as many frames as cover s
  // Steps until the condition holds or the time runs out; true if it held.
  template <class F>
  bool stepUntil(F&& condition, float maxSeconds) {
    for (int i = 0; i < int(maxSeconds * 60) + 1; ++i) {
      if (condition()) return true;
      frame();
    }
    return condition();
  }

  JewelObj* at(int x, int y) const;
  int kindAt(int x, int y) const;
  void setKind(int x, int y, int kind, int power = 0);
  void paint(const KindPicture& picture);
  std::vector<std::string> kinds() const;  // the board as a picture, top row first

  void press(eng::Vec2 screen);  // down this frame, then held
  void release();
  eng::Vec2 screenOf(int x, int y) const;
  // The swap test of the controller, as the touch handling calls it.
  void swap(BoardPlace a, BoardPlace b);

  int score() const;
  int combo() const;

  eng::World world;
  eng::Input input;
  bool checkInvariant = true;
};

}  // namespace playtest

namespace playtest {

struct KindAt {
  int x, y, kind;
};

// A board without any line: kinds 3, 4 and 5 in diagonal stripes, so that kinds 0, 1 and 2 are free for
// the lines a test builds.
KindPicture stripes();
KindPicture with(KindPicture picture, std::initializer_list<KindAt> kinds);

// The board places of a list, in list order.
std::vector<BoardPlace> places(const JewelList& list);

}  // namespace playtest
