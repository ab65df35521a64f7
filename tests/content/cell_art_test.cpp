// Cells read their layer count by brightness, and the frame pieces put together by the board's
// rules close around the cells without a gap or an overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/cell_art.h"
#include "image_stats.h"

using namespace content_test;

namespace {

// Measures cell pictures by brightness and alpha, then assembles a small board frame and checks it
// pixel by pixel. The Frame fixture does its work in SetUp: each board position picks its border
// pieces from its neighbours, and place() stamps them into a map of the strongest alpha seen per
// pixel. The test then sorts the pixels by their distance to the nearest cell into cell, border
// and outside. Offsets come in cell units with y up, while pictures count pixels downwards, so
// px() and py() must do the conversion. The last test ties the piece sizes to borderPixels() at
// several cell sizes.
TEST(CellArt, MoreLayersReadBrighter) {
  double previous = -1;
  for (int layers = 1; layers <= 9; ++layers) {
    const double b = meanBrightness(content::drawCell(layers, 48));
    EXPECT_GT(b, previous + 0.01) << layers;
    previous = b;
  }
  // Layer counts outside 1 to 9 are clamped: 0 draws as 1, and 12 as 9.
  EXPECT_EQ(content::drawCell(0, 32).pixels, content::drawCell(1, 32).pixels);
  EXPECT_EQ(content::drawCell(12, 32).pixels, content::drawCell(9, 32).pixels);
}

TEST(CellArt, PlainTileLetsTheBoardShowThroughAndIceTheJewel) {
  const eng::Image plain = content::drawCell(1, 48), ice = content::drawIce(48);
  // Both pictures are bounded from two sides: too high an alpha would hide what lies behind, too
  // low would make the tile or the ice vanish.
  EXPECT_LT(alphaOf(plain.at(24, 24)), 230);
  EXPECT_GT(alphaOf(plain.at(24, 24)), 60);
  EXPECT_LT(alphaOf(ice.at(24, 24)), 200);
  EXPECT_GT(alphaOf(ice.at(24, 24)), 40);
}

// A 3 x 3 board with a hole in the middle: it needs all four sides, all four outer corners and all
// four inner corners. The pieces are placed as the board builder does, at the offsets given.
class Frame : public ::testing::Test {
 protected:
  static constexpr int kPx = 50, kCells = 3;
  // Positions off the board count as empty, so callers can ask for x - 1 or y + 1 without a range
  // check.
  static bool cellAt(int x, int y) { return x >= 0 && x < kCells && y >= 0 && y < kCells && !(x == 1 && y == 1); }

  void SetUp() override {
    b_ = content::borderPixels(kPx);
    // Twice the border leaves a bare strip outside the frame where spilled paint can be seen. With
    // 50-pixel cells the border is 8, the margin 16 and the picture 3 * 50 + 2 * 16 = 182 pixels
    // wide.
    margin_ = 2 * b_;
    size_ = kCells * kPx + 2 * margin_;
    cover_.assign(size_t(size_) * size_t(size_), 0);
    for (int x = 0; x < kCells; ++x)
      for (int y = 0; y < kCells; ++y) cellAt(x, y) ? placeCellPieces(x, y) : placeHolePieces(x, y);
  }

  // Picture coordinates of a point given in cell units from the centre of cell (x, y), y up.
  float px(int x, float dx) const { return float(margin_) + (float(x) + 0.5f + dx) * kPx; }
  // The row is flipped: the top edge of the top row, y = 2 and dy = 0.5, lands at 16, and the
  // bottom edge of row 0 at 166.
  float py(int y, float dy) const { return float(margin_) + (float(kCells - 1 - y) + 0.5f - dy) * kPx; }

  void place(const eng::Image& img, int x, int y, eng::Vec2 offset) {
    // The offset gives the piece's centre, so half its size comes off. An x offset of -0.58 in
    // column 0 would centre an 8-pixel-wide piece at 12 and start it at 8, ending flush with the
    // cell's edge at 16.
    const int left = int(std::lround(px(x, offset.x) - float(img.width) / 2));
    const int top = int(std::lround(py(y, offset.y) - float(img.height) / 2));
    ++pieces_;
    for (int j = 0; j < img.height; ++j)
      for (int i = 0; i < img.width; ++i) {
        const int tx = left + i, ty = top + j;
        // A piece off the picture ends only this call, but the fatal failure during SetUp keeps
        // the test body from running.
        ASSERT_TRUE(tx >= 0 && ty >= 0 && tx < size_ && ty < size_);
        int& c = cover_[size_t(ty) * size_t(size_) + size_t(tx)];
        // The stronger alpha wins instead of the sum, so two half-covered edges cannot add up to a
        // solid pixel and hide a gap.
        c = std::max(c, alphaOf(img.at(i, j)));
      }
  }

  // A side is drawn towards each empty neighbour, an outer corner only where both sides and the
  // diagonal between them are empty. Cell (0, 0) gets two sides and one corner; cell (1, 0) gets
  // its bottom side and a top side facing the hole, but no corner.
  void placeCellPieces(int x, int y) {
    const bool l = !cellAt(x - 1, y), r = !cellAt(x + 1, y), t = !cellAt(x, y + 1), d = !cellAt(x, y - 1);
    if (l) place(content::drawBorderSide(2, kPx), x, y, content::borderSideOffset(2, kPx));
    if (r) place(content::drawBorderSide(3, kPx), x, y, content::borderSideOffset(3, kPx));
    if (t) place(content::drawBorderSide(1, kPx), x, y, content::borderSideOffset(1, kPx));
    if (d) place(content::drawBorderSide(0, kPx), x, y, content::borderSideOffset(0, kPx));
    const bool tl = !cellAt(x - 1, y + 1), tr = !cellAt(x + 1, y + 1), dl = !cellAt(x - 1, y - 1), dr = !cellAt(x + 1, y - 1);
    if (t && tl && l) place(content::drawCorner(0, kPx), x, y, content::cornerOffset(0, kPx));
    if (t && tr && r) place(content::drawCorner(1, kPx), x, y, content::cornerOffset(1, kPx));
    if (d && dl && l) place(content::drawCorner(2, kPx), x, y, content::cornerOffset(2, kPx));
    if (d && dr && r) place(content::drawCorner(3, kPx), x, y, content::cornerOffset(3, kPx));
  }

  // An inner corner is anchored to the lower left of the four positions meeting at that point, not
  // to the hole. For the hole at (1, 1) these are (0, 0), (0, 1), (1, 0) and, for the upper right
  // corner, the hole itself.
  void placeHolePieces(int x, int y) {
    const bool l = cellAt(x - 1, y), r = cellAt(x + 1, y), d = cellAt(x, y - 1), t = cellAt(x, y + 1);
    if (l && d) place(content::drawCorner(6, kPx), x - 1, y - 1, content::cornerOffset(6, kPx));
    if (l && t) place(content::drawCorner(4, kPx), x - 1, y, content::cornerOffset(4, kPx));
    if (r && d) place(content::drawCorner(7, kPx), x, y - 1, content::cornerOffset(7, kPx));
    if (r && t) place(content::drawCorner(5, kPx), x, y, content::cornerOffset(5, kPx));
  }

  // Distance in pixels from a picture point to the nearest cell.
  float distanceToCells(float qx, float qy) const {
    float best = 1e9f;
    for (int x = 0; x < kCells; ++x)
      for (int y = 0; y < kCells; ++y) {
        if (!cellAt(x, y)) continue;
        const float x0 = px(x, -0.5f), x1 = px(x, 0.5f), y0 = py(y, 0.5f), y1 = py(y, -0.5f);
        // Each term is zero while the point lies within the cell's span on that axis, so a point
        // inside a cell has distance 0.
        const float dx = std::max({x0 - qx, 0.f, qx - x1}), dy = std::max({y0 - qy, 0.f, qy - y1});
        best = std::min(best, std::hypot(dx, dy));
      }
    return best;
  }

  int b_ = 0, margin_ = 0, size_ = 0, pieces_ = 0;
  std::vector<int> cover_;
};

TEST_F(Frame, ClosesAroundTheCellsWithoutGapsOrOverlap) {
  ASSERT_GT(b_, 2);
  EXPECT_EQ(pieces_, 12 + 4 + 4 + 4);  // 12 outer sides, 4 facing the hole, 4 + 4 corners
  int gaps = 0, spills = 0, onCells = 0;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      // Distances are taken from pixel centres. With a border of 8, pixels nearer than 7.25 must
      // be solid and those beyond 8.75 bare; the ring between is left to anti-aliasing.
      const float d = distanceToCells(float(x) + 0.5f, float(y) + 0.5f);
      const int c = cover_[size_t(y) * size_t(size_) + size_t(x)];
      if (d == 0) onCells += c > 0;
      else if (d < float(b_) - 0.75f) gaps += c < 250;
      else if (d > float(b_) + 0.75f) spills += c > 0;
    }
  EXPECT_EQ(gaps, 0);
  EXPECT_EQ(spills, 0);
  EXPECT_EQ(onCells, 0);
}

TEST(BorderPieces, HaveTheFrameThickness) {
  for (int px : {32, 50, 64, 97}) {
    const int b = content::borderPixels(px);
    // The thickness is 0.16 of the cell, rounded to a whole pixel: 5.12 gives 5 for a 32-pixel
    // cell, 15.52 gives 16 for 97.
    EXPECT_NEAR(double(b) / px, 0.16, 0.5 / px + 1e-9);
    for (int side = 0; side < 4; ++side) {
      const eng::Image img = content::drawBorderSide(side, px);
      // Sides 0 and 1 lie flat, as long as the cell is wide; sides 2 and 3 stand upright.
      EXPECT_EQ(img.width, side < 2 ? px : b);
      EXPECT_EQ(img.height, side < 2 ? b : px);
      for (uint32_t p : img.pixels) ASSERT_EQ(alphaOf(p), 255);
    }
    for (int which = 0; which < 8; ++which) {
      const eng::Image img = content::drawCorner(which, px);
      EXPECT_EQ(img.width, b);
      EXPECT_EQ(img.height, b);
    }
  }
  // An index past the last piece or a cell size of zero yields an empty picture.
  EXPECT_TRUE(content::drawBorderSide(4, 64).empty());
  EXPECT_TRUE(content::drawCorner(8, 64).empty());
  EXPECT_TRUE(content::drawCorner(0, 0).empty());
}

}  // namespace
