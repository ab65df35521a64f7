// The rasterizer: coverage adds up to the true area, edges are anti-aliased, compositing follows
// the usual formulas, clips and gradients land where they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/canvas.h"
#include "image_stats.h"

using namespace content;
using content_test::alphaOf;
using content_test::blueOf;
using content_test::greenOf;
using content_test::redOf;

namespace {

double alphaArea(const eng::Image& img) {
  double sum = 0;
  for (uint32_t p : img.pixels) sum += alphaOf(p) / 255.0;
  return sum;
}

struct AreaCase {
  std::string name;
  Shape shape;
  double area;  // in pixels
};

class ShapeArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ShapeArea, CoverageSumsToTheExactArea) {
  Canvas c(100, 100);
  c.fill(GetParam().shape, Color::white());
  EXPECT_NEAR(alphaArea(c.image()), GetParam().area, GetParam().area * 0.01);
}

const float kPi = eng::kPi;

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeArea,
    ::testing::Values(AreaCase{"circle", Shape::circle({50, 50}, 30), kPi * 900},
                      AreaCase{"ellipse", Shape::ellipse({50, 50}, 40, 20), kPi * 800},
                      AreaCase{"roundRect", Shape::roundRect(10, 20, 60, 40, 10), 60 * 40 - (4 - kPi) * 100},
                      AreaCase{"triangleClockwise", Shape::polygon({{10, 10}, {90, 10}, {10, 90}}), 3200},
                      AreaCase{"triangleCounterClockwise", Shape::polygon({{10, 10}, {10, 90}, {90, 10}}), 3200},
                      AreaCase{"grownSquare", Shape::polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}}).grown(5),
                               40 * 40 + 4 * 40 * 5 + kPi * 25},
                      AreaCase{"ring", Shape::subtract(Shape::circle({50, 50}, 40), Shape::circle({50, 50}, 20)),
                               kPi * (1600 - 400)},
                      AreaCase{"lens", Shape::intersect(Shape::roundRect(0, 0, 50, 100, 0), Shape::circle({50, 50}, 30)),
                               kPi * 900 / 2},
                      AreaCase{"capsule", Shape::polyline({{20, 50}, {80, 50}}, 20), 60 * 20 + kPi * 100},
                      AreaCase{"halfArc", Shape::arc({50, 50}, 30, 0, kPi, 10), kPi * 30 * 10 + kPi * 25},
                      AreaCase{"rotatedSquare", Shape::roundRect(30, 30, 40, 40, 0).rotated(0.7f, {50, 50}), 1600}),
    [](const auto& info) { return info.param.name; });

TEST(Canvas, EdgesAreAntiAliasedAndTheInsideIsSolid) {
  Canvas c(64, 64);
  c.fill(Shape::circle({32, 32}, 20.3f), Color::white());
  const eng::Image img = c.image();
  EXPECT_EQ(alphaOf(img.at(32, 32)), 255);
  EXPECT_EQ(alphaOf(img.at(0, 0)), 0);
  int partial = 0;
  for (uint32_t p : img.pixels) partial += alphaOf(p) > 0 && alphaOf(p) < 255;
  // One ring of partly covered pixels around the circumference, not a jagged hard edge.
  EXPECT_GT(partial, 80);
  EXPECT_LT(partial, 260);
}

// Clouds and bushes are clumps of overlapping circles: where one circle's edge runs inside another, the
// fill must stay solid, with no faint seam along the hidden edge.
TEST(Canvas, AUnionIsSolidWhereItsPartsOverlap) {
  const Vec2 a{38, 50}, b{58, 50}, c{48, 36};
  const float r = 16;
  const Shape clump = Shape::unite(Shape::unite(Shape::circle(a, r), Shape::circle(b, r)), Shape::circle(c, r));
  Canvas canvas(100, 100);
  canvas.fill(clump, Color::white());
  const eng::Image img = canvas.image();
  int seams = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const Vec2 centre{x + 0.5f, y + 0.5f};
      const float depth = std::max({r - (centre - a).length(), r - (centre - b).length(), r - (centre - c).length()});
      if (depth > 1.5f && alphaOf(img.at(x, y)) < 255) ++seams;
    }
  EXPECT_EQ(seams, 0) << "pixels well inside the clump left partly covered";
}

TEST(Canvas, UnitsScaleTheDrawing) {
  // The same picture in units at 40 and at 80 pixels per unit covers four times the pixels.
  Canvas small(40, 40, 40), large(80, 80, 80);
  for (Canvas* c : {&small, &large}) c->fill(Shape::circle({0.5f, 0.5f}, 0.3f), Color::white());
  EXPECT_NEAR(alphaArea(large.image()), 4 * alphaArea(small.image()), alphaArea(large.image()) * 0.01);
}

TEST(Canvas, ShapeDistanceIsSignedAndFollowsMovesAndTurns) {
  const Shape bar = Shape::roundRect(0, 0, 10, 2, 0).moved({5, 5}).rotated(kPi / 2, {5, 5});
  // Turned a quarter about its top-left corner: now it hangs down from (5, 5) towards (3, 15).
  EXPECT_LT(bar.distance({4, 10}), 0);
  EXPECT_GT(bar.distance({10, 6}), 0);
  EXPECT_NEAR(bar.distance({4, 17}), 2, 1e-4);
  const Box b = bar.bounds();
  EXPECT_NEAR(b.x0, 3, 1e-4);
  EXPECT_NEAR(b.y1, 15, 1e-4);
}

struct BlendCase {
  std::string name;
  Blend blend;
  uint32_t expected;  // 0xAARRGGBB after drawing half-opaque red over opaque blue
};

class Compositing : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Compositing, HalfRedOnBlue) {
  Canvas c(4, 4);
  c.fillAll(Color::rgb8(0, 0, 255));
  c.fillAll(Color::rgb8(255, 0, 0, 128), 1, GetParam().blend);
  const uint32_t p = c.image().at(1, 1), e = GetParam().expected;
  EXPECT_NEAR(alphaOf(p), alphaOf(e), 1);
  EXPECT_NEAR(redOf(p), redOf(e), 1);
  EXPECT_NEAR(greenOf(p), greenOf(e), 1);
  EXPECT_NEAR(blueOf(p), blueOf(e), 1);
}

INSTANTIATE_TEST_SUITE_P(Blends, Compositing,
                         ::testing::Values(BlendCase{"over", Blend::Over, 0xFF80007Fu},
                                           BlendCase{"add", Blend::Add, 0xFF8000FFu},
                                           BlendCase{"atop", Blend::Atop, 0xFF80007Fu},
                                           BlendCase{"erase", Blend::Erase, 0x7F0000FFu}),
                         [](const auto& info) { return info.param.name; });

TEST(Canvas, AtopPaintsOnlyWherePaintIsAndAddShowsOnNothing) {
  Canvas c(20, 10);
  c.fill(Shape::roundRect(0, 0, 10, 10, 0), Color::rgb8(0, 0, 255));
  c.fillAll(Color::rgb8(255, 0, 0), 1, Blend::Atop);
  c.fill(Shape::roundRect(15, 0, 5, 10, 0), Color::rgb8(0, 255, 0, 128), 1, Blend::Add);
  const eng::Image img = c.image();
  EXPECT_EQ(img.at(5, 5), 0xFFFF0000u);
  EXPECT_EQ(alphaOf(img.at(12, 5)), 0);
  EXPECT_NEAR(alphaOf(img.at(17, 5)), 128, 1);
  EXPECT_EQ(greenOf(img.at(17, 5)), 255);
}

TEST(Canvas, ClipLimitsDrawingUntilUnclipped) {
  Canvas c(20, 20);
  c.clip(Shape::roundRect(0, 0, 10, 20, 0));
  c.fillAll(Color::white());
  c.unclip();
  c.fill(Shape::roundRect(0, 15, 20, 5, 0), Color::black());
  const eng::Image img = c.image();
  EXPECT_EQ(img.at(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(alphaOf(img.at(15, 5)), 0);
  EXPECT_EQ(img.at(15, 17), 0xFF000000u);
}

TEST(Canvas, GradientsRunBetweenTheirStops) {
  Canvas c(101, 1);
  c.fillAll(Paint::linear({0.5f, 0}, {100.5f, 0}, {{0, Color::black()}, {1, Color::white()}}));
  const eng::Image img = c.image();
  EXPECT_EQ(redOf(img.at(0, 0)), 0);
  EXPECT_NEAR(redOf(img.at(50, 0)), 128, 1);
  EXPECT_EQ(redOf(img.at(100, 0)), 255);

  Canvas r(21, 21);
  r.fillAll(Paint::radial({10.5f, 10.5f}, 10, {{0, Color::white()}, {1, Color::rgb8(255, 255, 255, 0)}}));
  EXPECT_EQ(alphaOf(r.image().at(10, 10)), 255);
  EXPECT_EQ(alphaOf(r.image().at(0, 10)), 0);
}

TEST(Canvas, GlowFadesOutsideTheShape) {
  Canvas c(60, 20);
  c.glow(Shape::roundRect(0, 0, 20, 20, 0), 20, Color::white(), 1, Blend::Over);
  const eng::Image img = c.image();
  EXPECT_EQ(alphaOf(img.at(10, 10)), 255);
  EXPECT_GT(alphaOf(img.at(24, 10)), alphaOf(img.at(32, 10)));
  EXPECT_GT(alphaOf(img.at(32, 10)), 0);
  EXPECT_EQ(alphaOf(img.at(45, 10)), 0);
}

TEST(Canvas, StrokeFollowsTheEdgeOnly) {
  Canvas c(40, 40);
  c.stroke(Shape::circle({20, 20}, 15), 2, Color::white());
  const eng::Image img = c.image();
  EXPECT_EQ(alphaOf(img.at(20, 20)), 0);
  EXPECT_GT(alphaOf(img.at(35, 20)), 240);
  EXPECT_NEAR(alphaArea(img), 2 * kPi * 15 * 2, 2 * kPi * 15 * 2 * 0.02);
}

}  // namespace

namespace {

// Shapes that cross band edges, a clip, each blend and a gradient over the whole height.
void bandedScene(Canvas& c) {
  c.fillAll(Paint::linear({0, 0}, {0, c.h()}, {{0, Color::rgb8(20, 30, 90)}, {1, Color::rgb8(90, 20, 40)}}));
  c.glow(Shape::circle({30, 95}, 12), 9, Color::rgb8(255, 240, 200), 0.8f);
  c.clip(Shape::roundRect(5, 40, 50, 170, 8));
  c.fill(Shape::roundRect(0, 90, 64, 30, 4), Color::rgb8(0, 200, 90, 200));
  c.unclip();
  c.stroke(Shape::circle({40, 205}, 20), 3, Color::white(), 1, Blend::Atop);
  c.fill(Shape::circle({10, 300}, 15), Color::white(), 1, Blend::Erase);
  c.halo(Shape::roundRect(10, 180, 40, 60, 10), 5, Color::rgb8(255, 0, 0), 0.6f);
}

}  // namespace

// A window-sized picture is painted band by band to save memory: it must come out exactly as in one go,
// including the rows next to each band's edges and the last, short band.
TEST(Canvas, PaintingInBandsGivesTheSamePicture) {
  const int w = 64, h = 333;
  Canvas whole(w, h);
  bandedScene(whole);
  const eng::Image expected = whole.image();
  const eng::Image banded = Canvas::paintInBands(w, h, 1, bandedScene);
  ASSERT_EQ(banded.width, w);
  ASSERT_EQ(banded.height, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(banded.at(x, y), expected.at(x, y)) << x << "," << y;
}

// A part of a picture (a strip of a layer, the piece of a backdrop a window shows) is painted alone: it must
// be the same pixels as that part cut out of the whole picture, at odd places and sizes, across band edges,
// and cut to the picture where it runs over its edges.
TEST(Canvas, PaintingAPartGivesThatPartOfThePicture) {
  const int w = 64, h = 333;
  Canvas whole(w, h);
  bandedScene(whole);
  const eng::Image expected = whole.image();
  struct Case {
    PixelArea part, kept;  // asked for; what of it lies on the picture
  } cases[] = {
      {{0, 0, w, h}, {0, 0, w, h}},
      {{3, 17, 21, 250}, {3, 17, 21, 250}},  // crosses two band edges
      {{50, 95, 14, 6}, {50, 95, 14, 6}},
      {{-10, 300, 30, 80}, {0, 300, 20, 33}},  // runs over the left and the bottom edge
      {{w - 5, 0, 40, 10}, {w - 5, 0, 5, 10}},
      {{70, 10, 5, 5}, {w, 10, 0, 5}},  // beside the picture: nothing
  };
  for (const Case& c : cases) {
    const eng::Image part = Canvas::paintPart(w, h, 1, c.part, bandedScene);
    ASSERT_EQ(part.width, c.kept.width) << c.part.x << "," << c.part.y;
    ASSERT_EQ(part.height, c.kept.height) << c.part.x << "," << c.part.y;
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x)
        ASSERT_EQ(part.at(x, y), expected.at(c.kept.x + x, c.kept.y + y)) << c.part.x << "," << c.part.y << ": " << x << "," << y;
  }
}
