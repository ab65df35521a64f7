// The level buttons' places: the committed table read whole, and a table that is damaged or short giving
// every level a place all the same, with one log line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log.h"
#include "flow/MapPositionTable.h"

namespace {

constexpr int kLevels = 2500;

std::string table(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::to_string(i % 3 - 1) + "," + std::to_string(i) + "\n";
  return text;
}

TEST(MapPositions, TheCommittedTableHoldsEveryLevelWithItsFixedRows) {
  eng::LogCapture log;
  std::vector<eng::Vec2> p = MapPositionTable::load(kLevels);
  ASSERT_EQ(p.size(), size_t(kLevels));
  EXPECT_EQ(log.count("damaged"), 0);
  struct Fixed {
    int level;
    eng::Vec2 at;
  };
  for (Fixed f : {Fixed{1, {0.71f, -3.2f}}, Fixed{2, {-0.15f, -3.06f}}, Fixed{6, {1.099f, -1.558f}},
                  Fixed{501, {0.3645833f, -1.73f}}, Fixed{502, {-0.9583333f, -1.4f}}, Fixed{1002, {1.363f, -2.448f}},
                  Fixed{1501, {0.099f, -0.373f}}, Fixed{1502, {-0.841f, 0.032f}}}) {
    EXPECT_NEAR(p[size_t(f.level - 1)].x, f.at.x, 1e-5f) << f.level;
    EXPECT_NEAR(p[size_t(f.level - 1)].y, f.at.y, 1e-5f) << f.level;
  }
  const float tops[] = {203.14f, 558.36f, 274.28f, 303.76f, 452.63f};
  for (int w = 0; w < 5; ++w) EXPECT_NEAR(p[size_t(w * 500 + 499)].y, tops[w], 1e-3f) << "world " << w + 1;
  EXPECT_NEAR(p[2497].y, 451.06f, 1e-3f);
  EXPECT_NEAR(p[2498].y, 451.92f, 1e-3f);
}

// A world with a line that is not two finite numbers, or cut short, shows its buttons on the plain zigzag; the
// others keep their places. Each case logs one line.
TEST(MapPositions, DamageIsContainedToItsWorld) {
  struct Case {
    const char* what;
    std::string text;
    int brokenWorld;  // 0 none; 6: worlds 2 to 5 (the table stops in world 2)
  };
  std::string good = table(kLevels);
  std::string badLine = good;
  badLine.replace(badLine.find("\n1,1400\n") + 1, 6, "oops");
  std::string nan = good;
  nan.replace(nan.find("\n-1,2001\n") + 1, 7, "nan,7");
  std::string crlf;
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Case cases[] = {
      {"whole", good, 0},
      {"with CR LF line ends", crlf, 0},
      {"a line of text in world 3", badLine, 3},
      {"not a number in world 5", nan, 5},
      {"cut short in world 2", table(700), 6},
      {"empty", "", 7},
  };
  for (const Case& c : cases) {
    std::string problem;
    std::vector<eng::Vec2> p = MapPositionTable::parse(c.text, kLevels, problem);
    ASSERT_EQ(p.size(), size_t(kLevels)) << c.what;
    EXPECT_EQ(problem.empty(), c.brokenWorld == 0) << c.what << ": " << problem;
    for (int i = 0; i < kLevels; ++i) {
      int w = i / 500 + 1;
      bool broken = c.brokenWorld == w || (c.brokenWorld == 6 && w >= 2) || c.brokenWorld == 7;
      eng::Vec2 want = broken ? MapPositionTable::fallback(i) : eng::Vec2{float(i % 3 - 1), float(i)};
      ASSERT_EQ(p[size_t(i)], want) << c.what << ", level " << i + 1;
    }
  }
}

// The stand-in keeps a world's buttons apart and climbing, between the world's first row and its top.
TEST(MapPositions, TheStandInPlacesClimbApartWithinEachWorld) {
  for (int w = 0; w < 5; ++w) {
    float nearest = 1e9f;
    for (int k = 1; k < 500; ++k) {
      eng::Vec2 a = MapPositionTable::fallback(w * 500 + k - 1), b = MapPositionTable::fallback(w * 500 + k);
      EXPECT_GT(b.y, a.y);
      for (int j = std::max(0, k - 4); j < k; ++j)
        nearest = std::min(nearest, distance(b, MapPositionTable::fallback(w * 500 + j)));
    }
    EXPECT_GE(nearest, w == 0 ? 0.6f : 0.95f) << "world " << w + 1;
    EXPECT_GT(MapPositionTable::fallback(w * 500 + 499).y, 200.f);
  }
  EXPECT_EQ(MapPositionTable::fallback(-3), MapPositionTable::fallback(0));
}

}  // namespace
