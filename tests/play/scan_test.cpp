// The match scan: which jewels continue a line, the order of the lists, the cross of a jewel.
#include <gtest/gtest.h>

#include "common/BoardCoords.h"
#include "play/GameController.h"
#include "tests/support/play_scene_test.h"

using namespace testsupport;


class Scan : public PlaySceneTest {};

TEST_F(Scan, RestTestListsRunFromTheRowsFarEndThroughTheJewel) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{1, 4, 2}, {2, 4, 2}, {3, 4, 2}}));
  struct Case {
    BoardPlace from;
    std::vector<BoardPlace> expected;
  };
  // Lists run from the row's right end to its left end, with the scanned jewel taken out and put
  // last. From (3,4) that gives (2,4), (1,4), then (3,4) itself.
  const Case cases[] = {
      {{2, 4}, {{3, 4}, {1, 4}, {2, 4}}},
      {{1, 4}, {{3, 4}, {2, 4}, {1, 4}}},
      {{3, 4}, {{2, 4}, {1, 4}, {3, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(places(at(c.from.x, c.from.y)->getList()), c.expected) << c.from;
}

TEST_F(Scan, ColumnPartRunsTopToBottomAfterTheJewel) {
  openLevel(kFullBoard);
  // An L: two above (2,2) and two to its right.
  paint(with(stripes(), {{2, 2, 2}, {2, 3, 2}, {2, 4, 2}, {3, 2, 2}, {4, 2, 2}}));
  std::vector<BoardPlace> expected{{4, 2}, {3, 2}, {2, 2}, {2, 4}, {2, 3}};
  EXPECT_EQ(places(at(2, 2)->getList()), expected);
  // Two to the right, the jewel and two above: the corner counts once. The scan follows only the
  // row and column of the jewel it starts from, so (2,4) does not see the arm along row 2.
  EXPECT_EQ(at(2, 2)->getListcount(), 5);
  EXPECT_EQ(at(2, 4)->getListcount(), 3) << "the top of the column sees only its column";
}

TEST_F(Scan, WhatContinuesALine) {
  struct Case {
    const char* what;
    std::vector<std::string> level;
    std::initializer_list<KindAt> kinds;
    BoardPlace probe;
    int count;
  };
  const std::vector<std::string> icedAt34 = {"1111111", "1111111", "1111111", "1111111", "1,1,1,15,1,1,1",
                                              "1111111", "1111111", "1111111", "1111111"};
  const std::vector<std::string> holeAt34 = {"1111111", "1111111", "1111111", "1111111", "1110111",
                                              "1111111", "1111111", "1111111", "1111111"};
  // A count of 1 means no line: runs shorter than three are dropped and only the jewel itself
  // remains. In the first case (1,4) and (2,4) match, but the ice at (3,4) leaves a run of two.
  // Ice bars a jewel as a neighbour, not as the start of a scan.
  const Case cases[] = {
      {"a jewel on ice continues no one's line", icedAt34, {{1, 4, 2}, {2, 4, 2}, {3, 4, 2}}, {1, 4}, 1},
      {"the iced jewel's own scan finds the others", icedAt34, {{1, 4, 2}, {2, 4, 2}, {3, 4, 2}}, {3, 4}, 3},
      {"a hole breaks the line", holeAt34, {{1, 4, 2}, {2, 4, 2}, {3, 4, -1}, {4, 4, 2}}, {2, 4}, 1},
      {"one neighbour each side makes three", kFullBoard, {{1, 4, 2}, {2, 4, 2}, {3, 4, 2}}, {2, 4}, 3},
      {"one neighbour only is no line", kFullBoard, {{1, 4, 2}, {2, 4, 2}}, {2, 4}, 1},
      {"another kind ends the line", kFullBoard, {{0, 4, 2}, {1, 4, 1}, {2, 4, 2}, {3, 4, 2}}, {2, 4}, 1},
  };
  for (const Case& c : cases) {
    openLevel(c.level);
    paint(with(stripes(), c.kinds));
    EXPECT_EQ(at(c.probe.x, c.probe.y)->getListcount(), c.count) << c.what;
  }
}

TEST_F(Scan, SpecialJewelLinesUpWithItsKind) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{1, 4, 1}, {2, 4, 1}, {3, 4, 1}}));
  setKind(2, 4, 1, code(Power::BOOM));
  EXPECT_EQ(at(1, 4)->getListcount(), 3);
  // The BOOM kept kind 1 and so stayed in the line; the magic jewel has a kind of its own, which
  // cuts (1,4) off from (3,4).
  setKind(2, 4, kMagicJewelType, code(Power::MAGIC));
  EXPECT_EQ(at(1, 4)->getListcount(), 1) << "the magic jewel lines up only with magic jewels";
}

TEST_F(Scan, ScanTowardTheJewelsOwnPlaceStopsThere) {
  openLevel(kFullBoard);
  paint(with(stripes(), {{0, 4, 2}, {1, 4, 2}, {2, 4, 2}}));
  JewelObj* mover = at(2, 4);
  // The first step left of (3,4) is the mover's own place, which it would leave by moving there,
  // so the scan ends before (1,4) and (0,4) although both match.
  EXPECT_TRUE(mover->GetLeft({3, 4}, 2).empty()) << "its own column ends a leftward scan";
  EXPECT_TRUE(mover->GetBot({2, 5}, 2).empty()) << "its own row ends a downward scan";
  EXPECT_EQ(mover->GetLeft({2, 4}, 2).size(), 2u) << "from its own place the scan runs";
}
