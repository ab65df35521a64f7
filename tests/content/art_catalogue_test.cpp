// Every picture the game draws at start-up: the requested size, something visible, transparent
// corners where the picture is round, the same pixels on every call, and no picture for no size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/cell_art.h"
#include "content/effect_art.h"
#include "content/help_art.h"
#include "content/jewel_art.h"
#include "content/ui_art.h"
#include "image_stats.h"

using namespace content_test;

namespace {

// Puts drawing functions with different signatures behind one width-and-height call, so that the
// same two parameterized tests can run over a whole table of them. square() and wide() adapt a
// function into a row, catalogue() builds the table, and the instantiation at the end of the table
// tests names each case after its row. A row's Corners value picks the corner check: fully
// transparent, clearly painted, or none. The plain tests that follow cover what a row cannot
// express: full opacity, colour, and how two pictures fit together.
enum class Corners { Clear, Any, Opaque };

struct Art {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  std::string name;
  std::function<eng::Image(int, int)> draw;
  bool square;  // drawn from one size; h is ignored
  Corners corners;
};

// The second argument is dropped here, which is why a test cannot expect a height of zero to
// matter for such a row.
Art square(std::string name, std::function<eng::Image(int)> f, Corners c = Corners::Clear) {
  return {std::move(name), [f](int w, int) { return f(w); }, true, c};
}

Art wide(std::string name, std::function<eng::Image(int, int)> f, Corners c = Corners::Clear) {
  return {std::move(name), std::move(f), false, c};
}

std::vector<Art> catalogue() {
  using namespace content;
  // Rows that name no corner rule get Clear. A picture that paints into its corners needs Any or
  // Opaque here, or the size test fails on it.
  std::vector<Art> all{
      square("magic", drawMagicJewel), square("star", drawStar), square("enchant", drawEnchantGlow),
      square("thunderRow", drawThunderRow), square("clock", drawClockMark), square("hintArrow", drawHintArrow),
      square("selector", drawSelector), square("lock", drawLock, Corners::Any), square("ice", drawIce),
      square("boom", drawBoom), square("iceShards", drawIceShards), square("lockPieces", drawLockPieces),
      square("starWin", drawStarWin), square("miniStar", drawMiniStar), square("sparkle", drawSparkle),
      square("starParticles", drawStarParticles), square("jewelCash", drawJewelCash), square("goldStar", drawGoldStar),
      square("emptyStar", drawEmptyStar), wide("fireArrow", drawFireArrow), wide("magicBeam", drawMagicBeam),
      wide("thunder", drawThunder, Corners::Any), wide("redGlass", drawRedGlass, Corners::Opaque),
      wide("scoreBacking", drawScoreBacking), wide("panel", drawPanel), wide("timeBarFrame", drawTimeBarFrame),
      wide("timeBarFill", drawTimeBarFill), wide("energyBarFrame", drawEnergyBarFrame),
      wide("energyBarFill", drawEnergyBarFill), wide("loadingBarFrame", drawLoadingBarFrame),
      wide("loadingBarFill", drawLoadingBarFill), wide("banner", drawBanner),
      wide("boardBackground", drawBoardBackground, Corners::Opaque), wide("splash", drawSplash, Corners::Opaque)};
  // The index is captured by value: the lambda runs long after this loop has ended.
  for (int k = 0; k < 7; ++k) all.push_back(square("jewel" + std::to_string(k), [k](int px) { return drawJewel(k, px); }));
  for (int k = 0; k < 7; ++k) all.push_back(square("crash" + std::to_string(k), [k](int px) { return drawCrash(k, px); }));
  for (int n = 1; n <= 9; ++n) all.push_back(square("cell" + std::to_string(n), [n](int px) { return drawCell(n, px); }));
  for (int i = 0; i < kHelpPageCount; ++i)
    all.push_back(wide("helpPage" + std::to_string(i), [i](int w, int h) { return drawHelpPage(HelpPage(i), w, h); },
                       Corners::Any));
  for (int i = 0; i < kIconCount; ++i)
    all.push_back(square("icon" + std::to_string(i), [i](int px) { return drawIconButton(Icon(i), px); }));
  // The colours are listed by hand, unlike the pages and icons above, which follow their counts: a
  // new colour is tested only once it is added here.
  for (auto color : {ButtonColor::Green, ButtonColor::Blue, ButtonColor::Orange, ButtonColor::Red, ButtonColor::Purple,
                     ButtonColor::Gray})
    all.push_back(wide("button" + std::to_string(int(color)), [color](int w, int h) { return drawButton(w, h, color); }));
  return all;
}

class ArtCatalogue : public ::testing::TestWithParam<Art> {};

TEST_P(ArtCatalogue, RequestedSizeVisibleAndStable) {
  const Art& art = GetParam();
  // Wide pictures get unequal sides, 150 by 60, so that a function that swaps width and height is
  // caught.
  const int w = art.square ? 48 : 150, h = art.square ? 48 : 60;
  const eng::Image img = art.draw(w, h);
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, h);
  ASSERT_EQ(img.pixels.size(), size_t(w) * size_t(h));
  EXPECT_GT(solidFraction(img), 0.01);
  // Clear demands an alpha of exactly 0, while Opaque asks only for more than 100 of 255, because
  // the red glass shares that rule with the backdrops. Their full opacity has its own test below.
  if (art.corners != Corners::Any) {
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
      if (art.corners == Corners::Clear) {
        EXPECT_EQ(alphaOf(img.at(x, y)), 0) << x << "," << y;
      } else {
        EXPECT_GT(alphaOf(img.at(x, y)), 100) << x << "," << y;
      }
    }
  }
  // A second drawing must match pixel for pixel, so a picture may not depend on a running random
  // state or on earlier calls.
  EXPECT_EQ(art.draw(w, h).pixels, img.pixels);
}

TEST_P(ArtCatalogue, NoSizeGivesNoPicture) {
  EXPECT_TRUE(GetParam().draw(0, 40).empty());
  EXPECT_TRUE(GetParam().draw(-3, 40).empty());
  // A square row would ignore the zero height and draw a normal 40-pixel picture.
  if (!GetParam().square) {
    EXPECT_TRUE(GetParam().draw(40, 0).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(All, ArtCatalogue, ::testing::ValuesIn(catalogue()),
                         [](const auto& info) { return info.param.name; });

TEST(Backdrops, AreOpaqueEverywhere) {
  for (const eng::Image& img : {content::drawBoardBackground(120, 200), content::drawSplash(120, 200)})
    for (uint32_t p : img.pixels) ASSERT_EQ(alphaOf(p), 255);
}

TEST(RedGlass, IsClearInTheMiddleAndRedAtTheEdges) {
  const eng::Image img = content::drawRedGlass(200, 320);
  EXPECT_EQ(alphaOf(img.at(100, 160)), 0);
  const uint32_t edge = img.at(0, 160);
  EXPECT_GT(alphaOf(edge), 100);
  // Comparing red with green rules out a white or grey edge, which would pass the alpha check
  // alone.
  EXPECT_GT(redOf(edge), greenOf(edge) + 120);
}

TEST(BarFills, LieInsideTheirFrames) {
  // The fill is drawn over the frame at the same place: nothing of it may stick out of the trough.
  const std::pair<eng::Image, eng::Image> bars[] = {{content::drawTimeBarFrame(200, 30), content::drawTimeBarFill(200, 30)},
                                                    {content::drawEnergyBarFrame(200, 30), content::drawEnergyBarFill(200, 30)},
                                                    {content::drawLoadingBarFrame(200, 30), content::drawLoadingBarFill(200, 30)}};
  for (const auto& [frame, fill] : bars) {
    for (size_t i = 0; i < fill.pixels.size(); ++i)
      if (alphaOf(fill.pixels[i]) > 0) {
        // Even a faint edge pixel of the fill needs a fully opaque frame pixel under it. One index
        // serves both pictures because they are drawn at the same size.
        ASSERT_EQ(alphaOf(frame.pixels[i]), 255) << i;
      }
    // An empty fill would pass the loop above without a single comparison.
    EXPECT_GT(solidFraction(fill), 0.3);
  }
}

}  // namespace
