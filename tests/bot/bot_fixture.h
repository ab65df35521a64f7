#pragma once
// A headless play scene for the bot: a board from rows of codes held in memory (or a real level file), kinds
// painted in, frames stepped with the board's bookkeeping checked on each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BoardCoords.h"
#include "engine/input.h"
#include "engine/world.h"

namespace bottest {

constexpr float kFrame = 1.f / 60.f;

class BotFixture : public ::testing::Test {
 protected:
  BotFixture();
  ~BotFixture() override;

  // Rows of seven codes, top row first ("1111111", or "1,25,1,1,1,1,1" with commas); Arcade level 2.
  void start(const std::vector<std::string>& rows);
  // A real level file of the assets, Arcade.
  void startLevel(int level);
  // Nine rows of seven characters, top row first: a digit is a kind, 'M' the magic jewel, '.' leaves the fill.
  void paint(const std::vector<std::string>& picture);
  void setKind(int x, int y, int kind, int power = 0);
  int kindAt(int x, int y) const;

  void frame();
  void seconds(float s);
  template <class F>
  bool stepUntil(F&& condition, float maxSeconds) {
    for (int i = 0; i < int(maxSeconds * 60) + 1; ++i) {
      if (condition()) return true;
      frame();
    }
    return condition();
  }
  // The board is open for play: built, input allowed, blocker hidden.
  static bool playOpen();

  eng::World world;
  eng::Input input;
};

// Kinds 3, 4, 5 in diagonal stripes: no line anywhere, and kinds 0, 1, 2 free for the lines a test builds.
std::vector<std::string> stripes();

}  // namespace bottest
