// What the draw list holds: world order and placement through the camera, canvas order and fitting, fills,
// fades, clipping, and the whole-pixel comparison that lets a still frame go undrawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas_fit.h"
#include "engine/draw_list.h"
#include "engine/frame_change.h"
#include "engine/ui_tree.h"
#include "tests/render/render_fixture.h"

using namespace eng;
using namespace render_test;

namespace {

// Each side is checked with EXPECT, so one wrong rectangle reports all its wrong sides at once.
// The tolerance of a thousandth of a pixel absorbs float rounding in the camera and canvas
// arithmetic.
void expectRect(const PixelRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.w, w, 1e-3f);
  EXPECT_NEAR(r.h, h, 1e-3f);
}

// Tests set up objects in the world, call frame() and then read the list. References into the list
// belong to the frame they were taken from, so the tests read it afresh after each later frame().
class DrawListTest : public RenderWorld {
 protected:
  // The component comes back by reference for the caller to adjust before frame(). Its size stays
  // at the default of one world unit, 80 px on the 480 x 800 window, whatever the pixel size of
  // the picture.
  SpriteRenderer& sprite(const char* name, Vec3 at, int sortingOrder = 0) {
    auto& o = world.createObject(name);
    o.localPosition = at;
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = square;
    sr.sortingOrder = sortingOrder;
    return sr;
  }
  // Texture id -> object name, to read the order back.
  std::vector<uint32_t> textures() const {
    std::vector<uint32_t> ids;
    for (const auto& c : list.commands) ids.push_back(c.texture);
    return ids;
  }
  // Shared by the sprites that sprite() makes, so a texture id alone can't tell two of them apart.
  // Tests that compare order give each object a picture of its own.
  Sprite square = solidSprite(8, 8);
};

// Depth outranks sorting order: "far" at z 5 comes first despite what its order of -10 says, and
// "near" at z -1 comes last. The four at z 0 then go -2, 0, 0, 3, with the two zeros in order of
// creation.
TEST_F(DrawListTest, WorldIsDrawnFartherFirstThenBySortingOrderThenCreation) {
  struct Case {
    const char* name;
    Vec3 at;
    int order;
  };
  // Created in this order; expected draw order: by z descending, sorting order, creation.
  std::vector<Case> cases = {{"near", {0, 0, -1}, 0},   {"far", {0, 0, 5}, -10}, {"midHigh", {0, 0, 0}, 3},
                             {"midLow", {0, 0, 0}, -2}, {"midA", {0, 0, 0}, 0},  {"midB", {0, 0, 0}, 0}};
  std::vector<std::string> expected = {"far", "midLow", "midA", "midB", "midHigh", "near"};
  std::map<uint32_t, std::string> byTexture;
  for (const Case& c : cases) {
    auto& sr = sprite(c.name, c.at, c.order);
    // A new picture for each object makes the texture id a unique key. With the shared square, the
    // map would keep just the last name.
    sr.sprite = solidSprite(4, 4);
    byTexture[sr.sprite.texture] = c.name;
  }
  frame();
  std::vector<std::string> drawn;
  // An id that no case registered would read as an empty name and so fail the comparison below.
  for (uint32_t t : textures()) drawn.push_back(byTexture[t]);
  EXPECT_EQ(drawn, expected);
}

TEST_F(DrawListTest, SpritesArePlacedThroughTheCamera) {
  auto& sr = sprite("s", {1, 2, 0});
  sr.size = {2, 1};
  sr.color = {1, 0.5f, 0.25f, 0.75f};
  frame();
  // ASSERT rather than EXPECT, as the test must stop before it indexes an empty list.
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& c = list.commands[0];
  // 80 px per unit; (1, 2) is 80 px right and 160 px up from the window centre.
  expectRect(c.dest, 240 + 80 - 80, 400 - 160 - 40, 160, 80);
  // The source stays the whole 8 x 8 picture; the size in units stretches only the destination.
  expectRect(c.source, 0, 0, 8, 8);
  EXPECT_EQ(c.color, sr.color);
  EXPECT_FALSE(c.clipped);

  // A parent's scale and turn carry over; counter-clockwise in the world is clockwise-negative on screen.
  auto& parent = world.createObject("parent");
  // The doubling makes the 2 x 1 unit sprite 4 x 2 units, which is 320 x 160 px.
  parent.localScale = {2, 2, 1};
  parent.localRotation = 30;
  sr.object().setParent(&parent);
  // Puts the sprite on its parent's origin, the window centre, so the turn can't move it and only
  // size and angle change.
  sr.object().localPosition = {};
  frame();
  ASSERT_EQ(list.commands.size(), 1u);
  // The destination is the rectangle before the turn, x 80..400 and y 320..480; the angle travels
  // separately in the command.
  expectRect(list.commands[0].dest, 240 - 160, 400 - 80, 320, 160);
  EXPECT_NEAR(list.commands[0].rotation, -30, 1e-3f);

  // A mirrored object draws flipped.
  parent.localScale = {-2, 2, 1};
  // Without the turn, the mirroring must show up as flipX alone and not as a rotation of 180
  // degrees.
  parent.localRotation = 0;
  frame();
  EXPECT_TRUE(list.commands[0].flipX);
  EXPECT_NEAR(list.commands[0].rotation, 0, 1e-3f);
}

// Each sprite but the last is hidden for a different reason, so a count above one means that some
// reason was not honoured.
TEST_F(DrawListTest, HiddenSpritesAreLeftOut) {
  auto& inactive = sprite("inactive", {0, 0, 0});
  inactive.object().setActive(false);
  sprite("disabled", {0, 0, 0}).setEnabled(false);
  sprite("transparent", {0, 0, 0}).color.a = 0;
  sprite("noPicture", {0, 0, 0}).sprite = {};
  // 20 units are 1600 px right of the centre, far beyond the 240 px to the window's edge.
  sprite("offScreen", {20, 0, 0});
  sprite("visible", {0, 0, 0});
  frame();
  EXPECT_EQ(list.commands.size(), 1u);

  world.mainCamera()->setEnabled(false);  // no camera: no world at all
  frame();
  EXPECT_TRUE(list.commands.empty());
}

TEST_F(DrawListTest, WorldTextIsCentredOnItsObject) {
  auto& o = world.createObject("points");
  o.localPosition = {0, 1, 0};
  auto& t = o.addComponent<TextMesh>();
  t.text = "+50";
  t.height = 0.5f;
  frame();
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& c = list.commands[0];
  EXPECT_EQ(c.kind, DrawKind::Text);
  EXPECT_EQ(list.text(c).text, "+50");
  // The height is in world units: 0.5 x 80 gives a 40 px font.
  EXPECT_NEAR(list.text(c).fontSize, 40, 1e-3f);
  // The width is 0 because the rectangle marks the centre line of the text, not its measured
  // extent. Vertically it is centred on the object: 400 - 80 is its middle, and half the font size
  // above that is 300.
  expectRect(c.dest, 240, 400 - 80 - 20, 0, 40);
}

// ---- canvases ----

TEST_F(DrawListTest, CanvasesDrawAfterTheWorldBySortingOrderInTreeOrder) {
  sprite("world", {0, 0, 0});
  Sprite parentPic = solidSprite(2, 2), childPic = solidSprite(2, 2), topPic = solidSprite(2, 2);
  auto& panel = uiObject("panel", {0, 0});
  // Added before the image on purpose: the order within one object must not follow the order in
  // which components were added.
  panel.addComponent<UiText>().text = "label";  // same object: image first, then text
  panel.addComponent<UiImage>().sprite = parentPic;
  uiObject("child", {10, 0}, &panel).addComponent<UiImage>().sprite = childPic;

  auto& topCanvas = world.createObject("Top").addComponent<Canvas>();
  topCanvas.sortingOrder = 5;
  // Both canvases get an explicit order, 1 against 5, so the second one draws on top.
  canvas->sortingOrder = 1;
  world.createObject("topImage", &topCanvas.object()).addComponent<UiImage>().sprite = topPic;
  frame();
  ASSERT_EQ(list.commands.size(), 5u);
  EXPECT_EQ(list.commands[0].texture, square.texture);
  EXPECT_EQ(list.commands[1].texture, parentPic.texture);
  EXPECT_EQ(list.commands[2].kind, DrawKind::Text);
  EXPECT_EQ(list.commands[3].texture, childPic.texture);
  EXPECT_EQ(list.commands[4].texture, topPic.texture);

  // The second canvas was created later but now draws earlier, right after the world sprite at
  // index 0. Sorting order therefore outranks creation.
  topCanvas.sortingOrder = 0;  // now below the first canvas
  frame();
  EXPECT_EQ(list.commands[1].texture, topPic.texture);
}

// The scale is in window pixels per design unit, and the offset is the top-left corner of the
// fitted area, which is also the width of the bars.
struct FitCase {
  Vec2 window;
  float scale;
  Vec2 offset;
};

// Needs no world, since the fit is worked out from the window size alone.
class CanvasFitTest : public ::testing::TestWithParam<FitCase> {};

// The smaller of the two ratios to 480 x 800 wins. For 720 x 1280 they are 1.5 and 1.6, so the
// scale is 1.5; the design is then 1200 px high, and the 80 px left over make bars of 40 above and
// below.
TEST_P(CanvasFitTest, FitsTheDesignKeepingItsShape) {
  const FitCase& c = GetParam();
  CanvasFit fit = CanvasFit::forScreen(c.window);
  EXPECT_NEAR(fit.scale, c.scale, 1e-5f);
  EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3f);
  // The design's corners land on the fitted area's corners, and back.
  Vec2 topLeft = fit.toScreen({-240, 400}), bottomRight = fit.toScreen({240, -400});
  EXPECT_NEAR(topLeft.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(topLeft.y, c.offset.y, 1e-3f);
  EXPECT_NEAR(bottomRight.x, c.window.x - c.offset.x, 1e-3f);
  EXPECT_NEAR(bottomRight.y, c.window.y - c.offset.y, 1e-3f);
  // A point off both axes, with different distances in x and y, shows a swapped axis or a lost
  // sign that the symmetric corners could hide.
  Vec2 back = fit.toDesign(fit.toScreen({37, -120}));
  EXPECT_NEAR(back.x, 37, 1e-3f);
  EXPECT_NEAR(back.y, -120, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFitTest,
                         ::testing::Values(FitCase{{480, 800}, 1, {0, 0}},       // the design shape
                                           FitCase{{1280, 800}, 1, {400, 0}},    // wide: bars at the sides
                                           FitCase{{480, 1000}, 1, {0, 100}},    // tall: bars above and below
                                           FitCase{{720, 1280}, 1.5f, {0, 40}},  // a phone
                                           FitCase{{240, 800}, 0.5f, {0, 200}}));

TEST_F(DrawListTest, CanvasElementsAreFittedAndClippedToTheCanvas) {
  world.setScreenSize({1280, 800});
  auto& bg = uiObject("bg", {0, 0});
  // Exactly the design size, so its rectangle is the fitted area itself: x 400..880 in the 1280 px
  // window.
  bg.addComponent<UiImage>().size = {480, 800};
  uiObject("corner", {-240, 400}).addComponent<UiImage>().size = {20, 20};
  uiObject("beyond", {400, 0}).addComponent<UiImage>().size = {20, 20};  // in the bar: not drawn
  frame();
  ASSERT_EQ(list.commands.size(), 2u);
  expectRect(list.commands[0].dest, 400, 0, 480, 800);
  // Its centre lies on the canvas corner, (400, 0) on the window, so three quarters of it hang
  // outside. The rectangle keeps its full size and the clip does the cutting.
  expectRect(list.commands[1].dest, 390, -10, 20, 20);
  EXPECT_TRUE(list.commands[1].clipped);
  expectRect(list.commands[1].clip, 400, 0, 480, 800);
  EXPECT_EQ(list.commands[0].texture, 0u);  // no sprite: a plain rectangle
}

// Alphas multiply down the tree: the image is under both groups, 0.5 x 0.5 x 0.8 = 0.2, while the
// text is under the outer one only and gets 0.5.
TEST_F(DrawListTest, GroupsFadeTheirSubtreeAndTextsKeepTheirStyle) {
  auto& outer = uiObject("outer", {0, 0});
  outer.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& inner = uiObject("inner", {0, 0}, &outer);
  inner.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& image = inner.addComponent<UiImage>();
  image.color = {1, 1, 1, 0.8f};
  auto& text = uiObject("text", {0, 100}, &outer).addComponent<UiText>();
  text.text = "Score";
  text.fontSize = 30;
  text.bold = true;
  text.align = UiText::Align::Left;
  text.outline = {0, 0, 0, 1};
  text.size = {200, 40};
  frame();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_NEAR(list.commands[0].color.a, 0.8f * 0.25f, 1e-5f);
  const DrawCommand& t = list.commands[1];
  const TextRun& run = list.text(t);
  EXPECT_EQ(run.text, "Score");
  EXPECT_NEAR(run.fontSize, 30, 1e-4f);
  EXPECT_TRUE(run.bold);
  EXPECT_EQ(run.align, TextAlign::Left);
  // The outline has a colour of its own and must fade with the letters, or it would stand out
  // around a half-faded text.
  EXPECT_NEAR(run.outline.a, 0.5f, 1e-5f);
  EXPECT_NEAR(t.color.a, 0.5f, 1e-5f);
  expectRect(t.dest, 140, 300 - 20, 200, 40);
  expectRect(t.clip, 140, 0, 200, 800);  // cut at the box's sides only

  // The inner group still has alpha 0.5, yet its image must go too, because a zero above it makes
  // the product zero.
  outer.getComponent<CanvasGroup>()->alpha = 0;
  frame();
  EXPECT_TRUE(list.commands.empty());
}

// A destination of zero width means that nothing at all is expected to be drawn.
struct FillCase {
  UiImage::Fill fill;
  float amount;
  PixelRect source, dest;
  bool plain = false;  // no sprite: a rectangle of colour, whose 1x1 source never shrinks
};

// Takes only the parameter interface, because RenderWorld already brings the test base class and
// TestWithParam would add a second one.
class FillTest : public RenderWorld, public ::testing::WithParamInterface<FillCase> {};

// The image is twice the size of its 100 x 50 picture. A vertical fill of 0.25 keeps the bottom
// quarter: source y 37.5..50 and window y 425..450. Amounts outside 0..1 act as the nearest end,
// and Fill::None ignores the amount.
TEST_P(FillTest, FillCutsSourceAndDestTogether) {
  const FillCase& c = GetParam();
  auto& image = uiObject("bar", {0, 0}).addComponent<UiImage>();
  if (!c.plain) image.sprite = solidSprite(100, 50);
  image.size = {200, 100};
  image.fill = c.fill;
  image.fillAmount = c.amount;
  frame();
  if (c.dest.w == 0) {
    EXPECT_TRUE(list.commands.empty());
    return;
  }
  ASSERT_EQ(list.commands.size(), 1u);
  expectRect(list.commands[0].source, c.source.x, c.source.y, c.source.w, c.source.h);
  expectRect(list.commands[0].dest, c.dest.x, c.dest.y, c.dest.w, c.dest.h);
}

// The image covers x 140..340, y 350..450 on the window.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{UiImage::Fill::None, 0.3f, {0, 0, 100, 50}, {140, 350, 200, 100}},
                      FillCase{UiImage::Fill::Horizontal, 0.25f, {0, 0, 25, 50}, {140, 350, 50, 100}},
                      FillCase{UiImage::Fill::Horizontal, 1.5f, {0, 0, 100, 50}, {140, 350, 200, 100}},
                      FillCase{UiImage::Fill::Vertical, 0.25f, {0, 37.5f, 100, 12.5f}, {140, 425, 200, 25}},
                      FillCase{UiImage::Fill::Vertical, 0.3f, {0, 0, 1, 1}, {140, 420, 200, 30}, true},
                      FillCase{UiImage::Fill::Horizontal, 0.5f, {0, 0, 1, 1}, {140, 350, 100, 100}, true},
                      FillCase{UiImage::Fill::Vertical, 0, {}, {}},
                      FillCase{UiImage::Fill::Horizontal, -1, {}, {}}));

TEST_F(DrawListTest, RadialFillSweepsClockwiseFromTheTop) {
  auto& image = uiObject("timer", {0, 0}).addComponent<UiImage>();
  image.sprite = solidSprite(10, 10);
  image.size = {100, 100};  // x 190..290, y 350..450 on the window
  image.fill = UiImage::Fill::Radial;
  image.fillAmount = 0.25f;
  frame();
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& c = list.commands[0];
  // The kind is checked before any vertex is read, as the vertex range is what the rest of the
  // test relies on.
  ASSERT_EQ(c.kind, DrawKind::Mesh);
  // A quarter: two triangles, centre -> top middle -> top-right corner -> right middle.
  ASSERT_EQ(c.vertexCount, 6u);
  const DrawVertex* v = &list.vertices[c.firstVertex];
  // Here w holds the expected v texture coordinate; it is not a width.
  struct Point {
    float x, y, u, w;
  };
  // Each triangle starts again at the centre, with no sharing of vertices. Texture coordinates
  // follow the position in the box, so the picture is uncovered in place rather than squeezed into
  // the slice.
  std::vector<Point> expected = {{240, 400, 0.5f, 0.5f}, {240, 350, 0.5f, 0},  {290, 350, 1, 0},
                                 {240, 400, 0.5f, 0.5f}, {290, 350, 1, 0},     {290, 400, 1, 0.5f}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(v[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(v[i].y, expected[i].y, 1e-3f) << i;
    EXPECT_NEAR(v[i].u, expected[i].u, 1e-4f) << i;
    EXPECT_NEAR(v[i].v, expected[i].w, 1e-4f) << i;
  }

  // Three quarters pass three corners: four triangles, ending at the left middle.
  image.fillAmount = 0.75f;
  frame();
  // The rim points are top middle, three corners and left middle: five points, four triangles, 12
  // vertices. The earlier vertex pointer belongs to the previous frame, so the list is indexed
  // anew.
  ASSERT_EQ(list.commands[0].vertexCount, 12u);
  const DrawVertex& last = list.vertices[list.commands[0].firstVertex + 11];
  EXPECT_NEAR(last.x, 190, 1e-3f);
  EXPECT_NEAR(last.y, 400, 1e-3f);

  image.fillAmount = 1;  // full: the plain picture
  frame();
  EXPECT_EQ(list.commands[0].kind, DrawKind::Image);
}

TEST_F(DrawListTest, ScrollViewMovesItsContentAndClipsToItsViewport) {
  auto& view = uiObject("view", {0, 0});
  auto& scroll = view.addComponent<UiScrollRect>();
  // The viewport covers x 140..340 and y 250..550 on the window.
  scroll.size = {200, 300};
  scroll.contentHeight = 1000;
  auto& content = uiObject("content", {0, 0}, &view);
  uiObject("row", {0, 450}, &content).addComponent<UiImage>().size = {200, 100};  // the content's top row
  frame();
  ASSERT_EQ(list.commands.size(), 1u);
  // The content's top is at the viewport's top (y 250 on the window), and the row is clipped to the view.
  expectRect(list.commands[0].dest, 140, 250, 200, 100);
  expectRect(list.commands[0].clip, 140, 250, 200, 300);

  // Scrolling by 50 moves the content up, so the upper half of the row leaves the viewport. The
  // command keeps its whole rectangle and relies on the clip.
  scroll.setAnchoredY(50);
  frame();
  expectRect(list.commands[0].dest, 140, 200, 200, 100);
  // The row would now cover y 130..230, which ends above the viewport's top at 250.
  scroll.setAnchoredY(120);  // wholly above the viewport: left out
  frame();
  EXPECT_TRUE(list.commands.empty());
}

TEST_F(DrawListTest, ScrollbarDrawsTrackAndHandle) {
  auto& bar = uiObject("bar", {0, 0}).addComponent<UiScrollbar>();
  bar.size = {20, 200};  // vertical: y 300..500
  // The handle takes a quarter of the 200 px track, 50 px, which leaves 150 px of travel; value 1
  // puts its top at 300 + 150 = 450.
  bar.handleSize = 0.25f;
  bar.value = 1;
  frame();
  ASSERT_EQ(list.commands.size(), 2u);
  expectRect(list.commands[0].dest, 230, 300, 20, 200);
  expectRect(list.commands[1].dest, 230, 450, 20, 50);  // at the bottom end
  EXPECT_EQ(list.commands[1].color, bar.handleColor);
}

TEST_F(DrawListTest, ToggleShowsTheSpriteOfItsState) {
  auto& o = uiObject("toggle", {0, 0});
  // The image has no sprite of its own, so the texture read below must come from the toggle.
  o.addComponent<UiImage>();
  auto& toggle = o.addComponent<UiToggle>();
  toggle.onSprite = solidSprite(2, 2);
  toggle.offSprite = solidSprite(2, 2);
  frame();
  EXPECT_EQ(list.commands[0].texture, toggle.onSprite.texture);
  toggle.setIsOn(false);
  frame();
  EXPECT_EQ(list.commands[0].texture, toggle.offSprite.texture);
}

// ---- whole-pixel comparison ----

TEST_F(DrawListTest, OnlyAWholePixelChangeCountsAsANewFrame) {
  auto& sr = sprite("s", {0.001f, 0, 0});  // 0.08 px right of a pixel edge
  auto& text = uiObject("t", {0, 0}).addComponent<UiText>();
  text.text = "12";
  FrameChangeDetector detector;
  frame();
  EXPECT_TRUE(detector.changed(list));  // the first frame is always drawn
  frame();
  EXPECT_FALSE(detector.changed(list));

  // The steps run in order and their effects add up; changes is what the detector must answer
  // after that step's frame.
  struct Step {
    const char* what;
    std::function<void()> apply;
    bool changes;
  };
  std::vector<Step> steps = {
      {"a fifth of a pixel", [&] { sr.object().localPosition.x += 0.2f / 80; }, false},
      {"one pixel", [&] { sr.object().localPosition.x += 1.f / 80; }, true},
      {"a hair of colour", [&] { sr.color.r = 0.999f; }, false},
      {"a step of colour", [&] { sr.color.r = 0.99f; }, true},
      {"a text", [&] { text.text = "13"; }, true},
      {"a picture replaced", [&] { SpriteRegistry::replace(square, Image(8, 8)); }, true},
      {"nothing", [] {}, false},
  };
  // The position goes from 0.08 px to 0.28, still the same whole pixel, and then to 1.28, the next
  // one. On a scale of 255, a red of 0.999 is 254.7 and rounds to full, while 0.99 is 252.5 and
  // doesn't.
  for (const Step& s : steps) {
    s.apply();
    frame();
    EXPECT_EQ(detector.changed(list), s.changes) << s.what;
  }
  // No new frame is built here: the same list must count as changed once the detector has been
  // told to forget.
  detector.invalidate();
  EXPECT_TRUE(detector.changed(list));
}

TEST_F(DrawListTest, ChangedAreasCoverWhatChangedAndNothingElse) {
  auto& mover = sprite("mover", {-2, 0, 0});  // 80 x 80 px at x 40..120, y 360..440
  sprite("still", {2, 3, 0});                 // x 360..440, y 120..200
  auto& label = uiObject("label", {0, -300}).addComponent<UiText>();
  label.text = "7";
  label.size = {100, 40};  // x 190..290, y 680..720
  FrameChangeDetector detector;
  std::vector<PixelRect> areas;
  // One single area must hold the whole rectangle; two areas that cover it between them don't
  // count.
  auto covers = [&](PixelRect r) {
    for (const PixelRect& a : areas)
      if (a.x <= r.x && a.y <= r.y && a.x + a.w >= r.x + r.w && a.y + a.h >= r.y + r.h) return true;
    return false;
  };
  // The comparisons are strict, so an area that merely shares an edge doesn't touch.
  auto touches = [&](PixelRect r) {
    for (const PixelRect& a : areas)
      if (a.x < r.x + r.w && r.x < a.x + a.w && a.y < r.y + r.h && r.y < a.y + a.h) return true;
    return false;
  };
  frame();
  ASSERT_TRUE(detector.changed(list, areas));
  ASSERT_EQ(areas.size(), 1u);
  expectRect(areas[0], 0, 0, 480, 800);  // the first frame is drawn whole

  mover.object().localPosition.y += 0.5f;  // 40 px up
  frame();
  ASSERT_TRUE(detector.changed(list, areas));
  // The mover went from y 360..440 to 320..400. The old place must be redrawn as well as the new,
  // or its picture would stay behind, so the union is y 320..440.
  EXPECT_TRUE(covers({40, 320, 80, 120}));  // both places of the mover
  // The still sprite's rectangle is drawn in by 2 px on each side, which tolerates an area
  // slightly larger than the change.
  EXPECT_FALSE(touches({362, 122, 76, 76}));  // not the still sprite
  EXPECT_FALSE(touches({190, 680, 100, 40}));  // nor the text

  // Two changes far apart are two small areas, not one across the window.
  label.text = "8";
  mover.object().localPosition.y -= 0.5f;
  frame();
  ASSERT_TRUE(detector.changed(list, areas));
  EXPECT_EQ(areas.size(), 2u);
  EXPECT_TRUE(covers({40, 320, 80, 120}));
  EXPECT_TRUE(covers({190, 680, 100, 40}));
  EXPECT_FALSE(touches({362, 122, 76, 76}));
  // Checks each pair once; neighbouring areas may share an edge but no pixels.
  for (size_t i = 0; i < areas.size(); ++i)
    for (size_t j = i + 1; j < areas.size(); ++j) {
      const PixelRect &a = areas[i], &b = areas[j];
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << "overlap";
    }

  frame();
  EXPECT_FALSE(detector.changed(list, areas));

  // No command differs, yet the background shows wherever nothing is drawn, so the answer is the
  // whole window.
  world.mainCamera()->background = Color::rgb8(1, 2, 3);  // everything changes colour behind
  frame();
  ASSERT_TRUE(detector.changed(list, areas));
  ASSERT_EQ(areas.size(), 1u);
  expectRect(areas[0], 0, 0, 480, 800);

  // A command added or removed counts where it is.
  auto& extra = sprite("extra", {0, -4, 0});  // y 680..760
  frame();
  ASSERT_TRUE(detector.changed(list, areas));
  EXPECT_TRUE(covers({200, 680, 80, 80}));
  EXPECT_FALSE(touches({40, 360, 80, 80}));
  // The list no longer holds this sprite, so its area can come only from what the detector kept of
  // the previous frame. The reference is not used after this.
  world.destroy(extra.object());
  frame();
  ASSERT_TRUE(detector.changed(list, areas));
  EXPECT_TRUE(covers({200, 680, 80, 80}));

  // Many scattered changes stay a few areas.
  for (int i = 0; i < 30; ++i) sprite("dot", {float(i % 6) - 2.5f, float(i / 6) * 2 - 4, 0}).size = {0.1f, 0.1f};
  // The 30 dots are 8 px wide, in columns 80 px apart and rows 160 px apart, so one area for each
  // would go far past the limit.
  frame();
  ASSERT_TRUE(detector.changed(list, areas));
  EXPECT_LE(areas.size(), FrameChangeDetector::kMaxAreas);
}

TEST_F(DrawListTest, WindowSizeIsPartOfTheFrame) {
  sprite("s", {0, 0, 0});
  QuantizedFrame a, b;
  frame();
  // Has to be taken before the next frame(), which fills the same list again.
  quantize(list, a);
  world.setScreenSize({481, 800});
  frame();
  quantize(list, b);
  EXPECT_NE(a, b);
}

}  // namespace
