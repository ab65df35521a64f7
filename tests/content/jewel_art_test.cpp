// Jewel kinds must be told apart by outline alone (colour-blind players) and by colour alone.
#include <gtest/gtest.h>

#include <cmath>

#include "content/jewel_art.h"
#include "image_stats.h"

using namespace content_test;

namespace {

constexpr int kKinds = 7;
constexpr int kPx = 64;

class JewelKinds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int k = 0; k < kKinds; ++k) jewels_[k] = content::drawJewel(k, kPx);
  }
  static inline eng::Image jewels_[kKinds];
};

TEST_F(JewelKinds, EveryOutlineDiffersFromEveryOther) {
  // Circle against hexagon or square is the closest pair a set of gem outlines can have (about
  // 0.82); two kinds sharing an outline would score 1.
  for (int a = 0; a < kKinds; ++a)
    for (int b = a + 1; b < kKinds; ++b)
      EXPECT_LT(intersectionOverUnion(solidMask(jewels_[a]), solidMask(jewels_[b])), 0.86) << "kinds " << a << " and " << b;
}

TEST_F(JewelKinds, EveryColourDiffersClearly) {
  for (int a = 0; a < kKinds; ++a)
    for (int b = a + 1; b < kKinds; ++b) {
      const Rgb p = meanSolidColor(jewels_[a]), q = meanSolidColor(jewels_[b]);
      EXPECT_GT(std::hypot(p.r - q.r, p.g - q.g, p.b - q.b), 45) << "kinds " << a << " and " << b;
    }
}

TEST_F(JewelKinds, EachIsAStoneOnATransparentSquare) {
  for (int k = 0; k < kKinds; ++k) {
    const eng::Image& img = jewels_[k];
    ASSERT_EQ(img.width, kPx);
    ASSERT_EQ(img.height, kPx);
    for (auto [x, y] : {std::pair{0, 0}, {kPx - 1, 0}, {0, kPx - 1}, {kPx - 1, kPx - 1}}) EXPECT_EQ(alphaOf(img.at(x, y)), 0) << k;
    EXPECT_EQ(alphaOf(img.at(kPx / 2, kPx / 2)), 255) << k;
    // Big enough to read on the board, yet leaving a margin.
    EXPECT_GT(solidFraction(img), 0.35) << k;
    EXPECT_LT(solidFraction(img), 0.75) << k;
  }
}

TEST_F(JewelKinds, PrimaryHueMatchesTheKind) {
  // 0 red, 1 orange, 2 yellow, 3 green, 4 blue, 5 purple: the dominant channel tells them apart.
  const Rgb red = meanSolidColor(jewels_[0]), green = meanSolidColor(jewels_[3]), blue = meanSolidColor(jewels_[4]);
  EXPECT_GT(red.r, red.g + 80);
  EXPECT_GT(green.g, green.r + 80);
  EXPECT_GT(blue.b, blue.r + 80);
  const Rgb orange = meanSolidColor(jewels_[1]), yellow = meanSolidColor(jewels_[2]), purple = meanSolidColor(jewels_[5]);
  EXPECT_GT(yellow.g - orange.g, 30);
  EXPECT_GT(purple.b, purple.g + 60);
  EXPECT_GT(purple.r, purple.g + 40);
}

TEST(JewelArt, OutlineIsTheSameAtEverySize) {
  // Drawn in units, not pixels: the 128-pixel stone shrunk to 32 matches the 32-pixel one.
  for (int k = 0; k < kKinds; ++k) {
    const auto big = solidMaskDownscaled(content::drawJewel(k, 128), 4), small = solidMask(content::drawJewel(k, 32));
    EXPECT_GT(intersectionOverUnion(big, small), 0.9) << k;
  }
}

TEST(JewelArt, UnknownKindIsTransparentAndBadSizeIsEmpty) {
  for (int kind : {-1, 7, 8, 99}) {
    const eng::Image img = content::drawJewel(kind, 16);
    ASSERT_EQ(img.width, 16);
    EXPECT_EQ(solidFraction(img), 0) << kind;
  }
  EXPECT_TRUE(content::drawJewel(0, 0).empty());
  EXPECT_TRUE(content::drawJewel(0, -5).empty());
}

TEST(JewelArt, SpecialJewelsStandApart) {
  const eng::Image magic = content::drawMagicJewel(kPx), star = content::drawStar(kPx);
  // The star is gold and pointed: less area than any round stone, warm in colour.
  const Rgb gold = meanSolidColor(star);
  EXPECT_GT(gold.r, gold.b + 100);
  EXPECT_LT(solidFraction(star), solidFraction(content::drawJewel(0, kPx)));
  // The magic orb holds every hue: strong red, green and blue pixels all occur in it.
  bool reds = false, greens = false, blues = false;
  for (uint32_t p : magic.pixels) {
    if (alphaOf(p) < 250) continue;
    reds |= redOf(p) > 200 && greenOf(p) < 120 && blueOf(p) < 150;
    greens |= greenOf(p) > 180 && redOf(p) < 140 && blueOf(p) < 150;
    blues |= blueOf(p) > 200 && redOf(p) < 140 && greenOf(p) < 160;
  }
  EXPECT_TRUE(reds && greens && blues);
}

}  // namespace
