// The SDL drawing half without a window: the painter and the text cache on a software renderer that draws
// into a plain surface.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "engine/log.h"
#include "engine/frame_change.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/sdl_scaled_copies.h"
#include "engine/sdl/sdl_text_cache.h"
#include "tests/render/render_fixture.h"

using namespace eng;
using namespace eng::sdl;
using namespace render_test;

namespace {

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class SurfaceTarget : public ::testing::Test {
 protected:
  SurfaceTarget()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {}
  void SetUp() override {
    ASSERT_TRUE(surface_);
    ASSERT_TRUE(renderer_) << SDL_GetError();
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  uint32_t pixel(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
  }
  DrawList listWith(std::vector<DrawCommand> commands) {
    DrawList list;
    list.screen = {100, 80};
    list.background = Color::black();
    list.commands = std::move(commands);
    return list;
  }
  SurfacePtr surface_;
  RendererPtr renderer_;
};

using TextCacheTest = SurfaceTarget;

TEST_F(TextCacheTest, KeepsRenderedStringsWithinItsBound) {
  TextCache cache(renderer_.get(), kFont, kBold, 3);
  TextStyle plain{20, false, Color::white(), Color::clear()};
  TextImage a = cache.get("alpha", plain);
  ASSERT_NE(a.texture, nullptr);
  EXPECT_GT(a.width, 20);
  EXPECT_TRUE(a.tinted);

  // A plain text in another colour is the same white picture, tinted when drawn.
  TextStyle red = plain;
  red.color = {1, 0, 0, 1};
  EXPECT_EQ(cache.get("alpha", red).texture, a.texture);
  EXPECT_EQ(cache.size(), 1u);
  // Outlined text bakes its colours in: its own entry.
  TextStyle outlined = plain;
  outlined.outline = Color::black();
  TextImage o = cache.get("alpha", outlined);
  EXPECT_NE(o.texture, a.texture);
  EXPECT_FALSE(o.tinted);
  EXPECT_GT(o.width, a.width);

  cache.get("beta", plain);
  cache.get("alpha", plain);  // used again: now the newest
  cache.get("gamma", plain);  // over the bound: the least recently used (outlined alpha) goes
  EXPECT_EQ(cache.size(), 3u);
  size_t rendered = cache.renderCount();
  cache.get("alpha", plain);
  cache.get("gamma", plain);
  EXPECT_EQ(cache.renderCount(), rendered);  // both still kept
  cache.get("alpha", outlined);
  EXPECT_EQ(cache.renderCount(), rendered + 1);  // it had gone
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.get("", plain).texture);
}

// Strings neither drawn nor still shown since a time go (a closed panel's); one still shown stays.
TEST_F(TextCacheTest, StringsUnusedSinceATimeGo) {
  TextCache cache(renderer_.get(), kFont, kBold, 8);
  TextStyle plain{20, false, Color::white(), Color::clear()};
  cache.nextFrame(1000);
  cache.get("panel", plain);
  cache.get("score", plain);
  cache.nextFrame(5000);
  cache.touch("score", plain);  // still in the list, though not drawn again
  cache.dropUnusedSince(4000);
  EXPECT_EQ(cache.size(), 1u);
  size_t rendered = cache.renderCount();
  cache.get("score", plain);
  EXPECT_EQ(cache.renderCount(), rendered);
  cache.get("panel", plain);
  EXPECT_EQ(cache.renderCount(), rendered + 1);  // drawn again after it went: rendered again
}

TEST_F(TextCacheTest, MissingFontIsReportedOnceAndDrawsNothing) {
  LogCapture capture;
  TextCache cache(renderer_.get(), "/nowhere/Missing.ttf", kBold, 8);
  TextStyle plain{20, false, Color::white(), Color::clear()};
  EXPECT_FALSE(cache.get("one", plain).texture);
  EXPECT_FALSE(cache.get("two", plain).texture);
  EXPECT_EQ(capture.count("/nowhere/Missing.ttf"), 1);
  EXPECT_TRUE(capture.contains("fonts-dejavu-core"));
  EXPECT_TRUE(cache.fontsMissing());
  plain.bold = true;  // the other face is there
  EXPECT_TRUE(cache.get("three", plain).texture);
}

// By SDL, or by the painter's own blend loop (as in the software window); a 2 x 1 picture, red | blue.
class PainterTest : public SurfaceTarget, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SurfaceTarget::SetUp();
    if (IsSkipped()) return;
    Image image(2, 1);
    image.pixels = {0xFFFF0000u, 0xFF0000FFu};
    sprite = SpriteRegistry::add(std::move(image));
    texts_ = std::make_unique<TextCache>(renderer_.get(), kFont, kBold, 8);
    painter_ = std::make_unique<Painter>(renderer_.get(), *texts_);
    if (GetParam()) painter_->blendOnto([this] { return surface_.get(); });
  }
  Sprite sprite;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<Painter> painter_;
};

TEST_P(PainterTest, DrawsPicturesTintedFlippedAndClipped) {
  Painter& painter = *painter_;

  DrawCommand pic;
  pic.texture = sprite.texture;
  pic.version = SpriteRegistry::version(sprite.texture);
  pic.source = {0, 0, 2, 1};
  pic.dest = {10, 10, 40, 20};
  DrawCommand flipped = pic;
  flipped.dest = {50, 10, 40, 20};
  flipped.flipX = true;
  DrawCommand plain;  // a green rectangle, clipped to its left half
  plain.dest = {10, 40, 80, 30};
  plain.color = {0, 1, 0, 1};
  plain.source = {0, 0, 1, 1};
  plain.clipped = true;
  plain.clip = {10, 40, 40, 30};
  DrawList list = listWith({pic, flipped, plain});
  list.background = Color::rgb8(10, 20, 30);
  painter.draw(list);
  SDL_RenderFlush(renderer_.get());

  EXPECT_EQ(pixel(2, 2), 0x0A141Eu);    // background
  EXPECT_EQ(pixel(14, 20), 0xFF0000u);  // left half of the picture
  EXPECT_EQ(pixel(46, 20), 0x0000FFu);
  EXPECT_EQ(pixel(54, 20), 0x0000FFu);  // mirrored
  EXPECT_EQ(pixel(86, 20), 0xFF0000u);
  EXPECT_EQ(pixel(30, 55), 0x00FF00u);
  EXPECT_EQ(pixel(70, 55), 0x0A141Eu);  // cut off by the clip

  // Replacing the picture uploads it again.
  Image blue(2, 1);
  blue.pixels = {0xFF0000FFu, 0xFF0000FFu};
  SpriteRegistry::replace(sprite, std::move(blue));
  list.commands[0].version = SpriteRegistry::version(sprite.texture);
  painter.draw(list);
  SDL_RenderFlush(renderer_.get());
  EXPECT_EQ(pixel(14, 20), 0x0000FFu);
}

// Jewels shrinking together share one stretch in a frame: parts of one picture and other sizes of it are
// never taken for one another.
TEST_P(PainterTest, PartsAndSizesOfOnePictureStretchedInOneFrameStayApart) {
  Painter& painter = *painter_;
  auto stretched = [&](PixelRect source, PixelRect dest) {
    DrawCommand c;
    c.texture = sprite.texture;
    c.version = SpriteRegistry::version(sprite.texture);
    c.source = source;
    c.dest = dest;
    return c;
  };
  const PixelRect red{0, 0, 1, 1}, blue{1, 0, 1, 1}, whole{0, 0, 2, 1};
  DrawList list = listWith({stretched(red, {0, 0, 20, 20}), stretched(red, {25, 0, 20, 20}),
                            stretched(blue, {50, 0, 20, 20}), stretched(whole, {0, 30, 20, 20}),
                            stretched(whole, {0, 55, 60, 20}), stretched(blue, {75, 0, 20, 20})});
  for (int frame = 0; frame < 2; ++frame) {
    painter.draw(list);
    SDL_RenderFlush(renderer_.get());
    EXPECT_EQ(pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(pixel(35, 10), 0xFF0000u);
    EXPECT_EQ(pixel(60, 10), 0x0000FFu);
    EXPECT_EQ(pixel(85, 10), 0x0000FFu);
    EXPECT_EQ(pixel(1, 40), 0xFF0000u);
    EXPECT_EQ(pixel(18, 40), 0x0000FFu);
    EXPECT_EQ(pixel(21, 40), 0u);  // 20 wide, not 60
    EXPECT_EQ(pixel(1, 65), 0xFF0000u);
    EXPECT_EQ(pixel(58, 65), 0x0000FFu);
  }
}

INSTANTIATE_TEST_SUITE_P(BySdlAndByItsOwnLoop, PainterTest, ::testing::Bool());

// Each picture is held once, and only while it is shown: a big lazy picture's pixels go once uploaded, a
// texture no list has named for a while goes, and both come back when the picture is drawn again.
class PainterMemoryTest : public SurfaceTarget {
 protected:
  static constexpr int kSide = 300;  // 360 KB: big enough to be let go
  Sprite lazyPicture(uint32_t argb, int side = kSide) {
    return SpriteRegistry::addLazy(side, side, [this, argb, side] {
      ++made_;
      Image image(side, side);
      for (auto& p : image.pixels) p = argb;
      image.pixels[0] = 0xFF000000u;  // not of one colour: such a picture is filled, never uploaded
      return image;
    });
  }
  DrawCommand drawing(Sprite sprite, PixelRect dest) {
    DrawCommand c;
    c.texture = sprite.texture;
    c.version = SpriteRegistry::version(sprite.texture);
    c.source = {0, 0, float(sprite.width), float(sprite.height)};
    c.dest = dest;
    return c;
  }
  void drawAt(Painter& painter, uint64_t ms, std::vector<DrawCommand> commands, uint64_t scene = 0) {
    now_ = ms;
    DrawList list = listWith(std::move(commands));
    list.scene = scene;
    painter.draw(list);
    painter.releaseIdle();
    SDL_RenderFlush(renderer_.get());
  }
  // A painter on the fixture's clock.
  Painter& painter(bool stretchOnce = false) {
    texts_ = std::make_unique<TextCache>(renderer_.get(), kFont, kBold, 8);
    painter_ = std::make_unique<Painter>(renderer_.get(), *texts_, stretchOnce);
    painter_->setClock([this] { return now_; });
    return *painter_;
  }
  int made_ = 0;
  uint64_t now_ = 0;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<Painter> painter_;
};

TEST_F(PainterMemoryTest, BigLazyPicturesAreHeldOnceAndIdleOnesLetGo) {
  Painter& painter = this->painter();
  Sprite big = lazyPicture(0xFF00FF00u);
  Sprite given = solidSprite(kSide, kSide, 0xFFFF0000u);  // pixels handed in cannot be made again
  DrawCommand left = drawing(big, {0, 0, 50, 80}), right = drawing(given, {50, 0, 50, 80});

  drawAt(painter, 1000, {left, right});
  EXPECT_EQ(made_, 1);
  EXPECT_FALSE(SpriteRegistry::holdsPixels(big.texture));  // the texture is the one copy
  EXPECT_TRUE(SpriteRegistry::holdsPixels(given.texture));
  EXPECT_EQ(pixel(20, 40), 0x00FF00u);

  // Still named by the list in use: kept however long the screen stays unchanged.
  now_ = 1000 + 10 * Painter::kIdleMs;
  painter.releaseIdle();
  drawAt(painter, now_, {left, right});
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(painter.textureCount(), 2u);

  // Not named for longer than the idle time: let go, and made again when it comes back.
  const uint64_t lastNamed = now_;
  drawAt(painter, lastNamed + 100, {right});
  drawAt(painter, lastNamed + Painter::kIdleMs - 1, {right});
  EXPECT_EQ(painter.textureCount(), 2u);
  drawAt(painter, lastNamed + Painter::kIdleMs + Painter::kSweepMs, {right});
  EXPECT_EQ(painter.textureCount(), 1u);
  drawAt(painter, lastNamed + 2 * Painter::kIdleMs, {left, right});
  EXPECT_EQ(made_, 2);
  EXPECT_EQ(pixel(20, 40), 0x00FF00u);
  EXPECT_EQ(pixel(80, 40), 0xFF0000u);
  EXPECT_TRUE(SpriteRegistry::holdsPixels(given.texture));
}

// A small picture keeps its pixels only once it is drawn stretched: its stretched copies are made from them.
TEST_F(PainterMemoryTest, SmallPicturesKeepTheirPixelsOnlyWhenStretched) {
  Painter& painter = this->painter(true);
  Sprite native = lazyPicture(0xFF00FF00u, 80), stretched = lazyPicture(0xFF0000FFu, 80);
  DrawCommand asItIs = drawing(native, {0, 0, 80, 80}), larger = drawing(stretched, {10, 0, 90, 80});
  drawAt(painter, 1000, {asItIs});
  drawAt(painter, 1016, {larger});
  drawAt(painter, 1032, {larger});
  EXPECT_FALSE(SpriteRegistry::holdsPixels(native.texture));
  EXPECT_TRUE(SpriteRegistry::holdsPixels(stretched.texture));
  EXPECT_EQ(made_, 2);
  EXPECT_EQ(pixel(50, 40), 0x0000FFu);
}

TEST_F(PainterMemoryTest, ANewSceneLetsGoAtOnceWhatItDoesNotShow) {
  Painter& painter = this->painter();
  Sprite splash = lazyPicture(0xFF00FF00u), backdrop = lazyPicture(0xFF0000FFu);
  DrawCommand left = drawing(splash, {0, 0, 50, 80}), right = drawing(backdrop, {50, 0, 50, 80});

  drawAt(painter, 1000, {left, right}, 1);
  drawAt(painter, 1100, {right}, 1);  // the same scene: kept for the idle time
  EXPECT_EQ(painter.textureCount(), 2u);
  drawAt(painter, 1200, {right}, 2);  // the next scene shows only the backdrop
  EXPECT_EQ(painter.textureCount(), 1u);
  EXPECT_EQ(made_, 2);
  drawAt(painter, 1300, {right}, 2);
  EXPECT_EQ(pixel(80, 40), 0x0000FFu);
  EXPECT_EQ(made_, 2);  // what both scenes show is kept

  // Released by the game (a splash never shown again): gone before the next draw, made again if drawn.
  SpriteRegistry::release(backdrop);
  EXPECT_EQ(painter.textureCount(), 0u);
  EXPECT_FALSE(SpriteRegistry::holdsPixels(backdrop.texture));
  drawAt(painter, 1400, {right}, 2);
  EXPECT_EQ(made_, 3);
  EXPECT_EQ(pixel(80, 40), 0x0000FFu);
}

TEST_F(PainterMemoryTest, WhatAnOpaqueWindowSizedPictureHidesIsNotKept) {
  Painter& painter = this->painter();
  Sprite menu = lazyPicture(0xFF00FF00u), ad = lazyPicture(0xFF0000FFu);
  const PixelRect window{0, 0, 100, 80};
  DrawCommand under = drawing(menu, window), over = drawing(ad, window);

  drawAt(painter, 1000, {under});
  EXPECT_EQ(made_, 1);
  drawAt(painter, 1100, {under, over});
  EXPECT_EQ(pixel(20, 40), 0x0000FFu);
  drawAt(painter, 1100 + Painter::kIdleMs + Painter::kSweepMs, {under, over});
  EXPECT_EQ(painter.textureCount(), 1u) << "the hidden menu is let go while the ad covers it";

  // A faded cover, or one that leaves a strip of the window free, hides nothing.
  DrawCommand faded = over, partial = over;
  faded.color.a = 0.5f;
  partial.dest = {0, 0, 100, 70};
  for (const DrawCommand& cover : {faded, partial}) {
    drawAt(painter, now_ + 10, {under, cover});
    drawAt(painter, now_ + 10 + Painter::kIdleMs + Painter::kSweepMs, {under, cover});
    EXPECT_EQ(painter.textureCount(), 2u);
  }
  EXPECT_EQ(made_, 3);  // the menu was made again when it showed again, once
  EXPECT_EQ(pixel(20, 75), 0x00FF00u);
}

// Pictures kept at their drawn size (as the window does in software); blended by the painter's own loop (as
// in the software window) or by SDL.
class PartialRedrawTest : public SurfaceTarget, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

// Kept at their drawn size, or stretched whole by the painter's own loop, even a stretched picture cut by the
// changed area's edge lands exactly as in a full redraw.
TEST_P(PartialRedrawTest, RedrawingTheChangedAreaGivesTheFullPicture) {
  const auto [stretchOnce, ownLoop] = GetParam();
  Image ring(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ring.at(x, y) = (x + y) % 3 ? 0xFFFF8000u : 0x80FFFFFFu;  // see-through bits
  Sprite sprite = SpriteRegistry::add(std::move(ring));
  Image stripes(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) stripes.at(x, y) = x % 2 ? 0xFF20E040u : 0xFFE02040u;
  Sprite wide = SpriteRegistry::add(std::move(stripes));
  TextCache texts(renderer_.get(), kFont, kBold, 8);
  Painter painter(renderer_.get(), texts, stretchOnce);
  if (ownLoop) painter.blendOnto([this] { return surface_.get(); });
  auto picture = [&](float x, const char* word) {
    DrawCommand back;  // stretched from 5 x 3 across the top, under the moving picture
    back.texture = wide.texture;
    back.version = SpriteRegistry::version(wide.texture);
    back.source = {0, 0, 5, 3};
    back.dest = {0, 0, 100, 40};
    DrawCommand moving;
    moving.texture = sprite.texture;
    moving.version = SpriteRegistry::version(sprite.texture);
    moving.source = {0, 0, 8, 8};
    moving.dest = {x, 20, 24, 24};
    moving.rotation = 45;  // its corners reach well beyond its box
    DrawCommand label;
    label.kind = DrawKind::Text;
    label.dest = {82, 60, 18, 16};
    // Stretched and cut by the area, SDL's own stretch lands a little differently: not drawn by SDL alone.
    DrawList list = stretchOnce || ownLoop ? listWith({back, moving, label}) : listWith({moving, label});
    list.background = Color::rgb8(40, 10, 10);
    list.texts.push_back({word, 10, true, Color::black(), TextAlign::Center});
    return list;
  };
  auto snapshot = [&] {
    SDL_RenderFlush(renderer_.get());
    const auto* p = static_cast<const uint32_t*>(surface_->pixels);
    return std::vector<uint32_t>(p, p + surface_->w * surface_->h);
  };
  FrameChangeDetector detector;
  std::vector<PixelRect> areas;
  DrawList first = picture(4, "Hi");
  detector.changed(first, areas);
  painter.draw(first);
  DrawList second = picture(14, "Hi");
  second.background = first.background;
  ASSERT_TRUE(detector.changed(second, areas));
  ASSERT_EQ(areas.size(), 1u);
  ASSERT_LT(areas[0].w, 100);  // only part of the window
  painter.draw(second, &areas);
  std::vector<uint32_t> partial = snapshot();
  painter.draw(second);
  EXPECT_EQ(partial, snapshot());

  // Two changes apart: two areas, drawn one after the other.
  DrawList third = picture(4, "Yo");
  third.background = first.background;
  ASSERT_TRUE(detector.changed(third, areas));
  ASSERT_EQ(areas.size(), 2u);
  painter.draw(third, &areas);
  partial = snapshot();
  painter.draw(third);
  EXPECT_EQ(partial, snapshot());
}

INSTANTIATE_TEST_SUITE_P(KeptAndBlended, PartialRedrawTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

using ScaledCopiesTest = SurfaceTarget;

TEST_F(ScaledCopiesTest, KeptFromTheSecondFrameReusedAndBounded) {
  Image image(4, 4);
  for (auto& p : image.pixels) p = 0xFF336699u;
  ScaledCopies copies(renderer_.get(), 40 * 40 * 4 * 2);  // room for two 40 x 40 copies
  int asked = 0;
  auto pixels = [&]() -> const Image* {
    ++asked;
    return &image;
  };
  SDL_Rect all{0, 0, 4, 4};
  // A size asked for in two frames running is kept; one seen once (an animation passing) is not.
  auto keep = [&](uint32_t version, int w, int h) {
    copies.get(1, version, pixels, all, w, h);
    copies.nextFrame();
    return copies.get(1, version, pixels, all, w, h);
  };
  EXPECT_EQ(copies.get(1, 1, pixels, all, 40, 40), nullptr);
  EXPECT_EQ(copies.get(1, 1, pixels, all, 40, 40), nullptr);  // the same frame
  copies.nextFrame();
  copies.nextFrame();
  EXPECT_EQ(copies.get(1, 1, pixels, all, 40, 40), nullptr);  // a frame went by without it
  copies.nextFrame();
  SDL_Texture* a = copies.get(1, 1, pixels, all, 40, 40);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(copies.get(1, 1, pixels, all, 40, 40), a);
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_EQ(asked, 1);  // the pixels are needed only to make the copy

  ASSERT_NE(keep(2, 40, 40), nullptr);  // a replaced picture is another copy
  EXPECT_EQ(copies.size(), 2u);
  copies.get(1, 1, pixels, all, 40, 40);  // touch the first: the second is now the oldest
  ASSERT_NE(keep(1, 30, 30), nullptr);
  EXPECT_EQ(copies.size(), 2u);
  EXPECT_LE(copies.bytes(), size_t(40 * 40 * 4 * 2));
  EXPECT_EQ(copies.get(1, 1, pixels, all, 40, 40), a);
  EXPECT_EQ(keep(1, 100, 100), nullptr);  // more than half the bound: never kept
  int w = 0, h = 0;
  SDL_QueryTexture(a, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 40);

  copies.forget(1);
  EXPECT_EQ(copies.size(), 0u);
  EXPECT_EQ(copies.bytes(), 0u);
}

TEST_F(ScaledCopiesTest, CopiesNeitherDrawnNorNamedSinceATimeGo) {
  Image image(4, 4);
  for (auto& p : image.pixels) p = 0xFF336699u;
  auto pixels = [&]() -> const Image* { return &image; };
  SDL_Rect all{0, 0, 4, 4};
  ScaledCopies copies(renderer_.get(), 1 << 20);
  for (int size : {20, 30}) {  // two sizes, each kept from its second frame
    copies.nextFrame(100);
    copies.get(1, 1, pixels, all, size, size);
    copies.nextFrame(116);
    ASSERT_NE(copies.get(1, 1, pixels, all, size, size), nullptr);
  }
  copies.nextFrame(5000);
  copies.touch(1, 1, all, 30, 30);  // still named by the list, though not drawn again
  copies.dropUnusedSince(4000);
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies.bytes(), size_t(30 * 30 * 4));
  copies.nextFrame(5016);
  EXPECT_NE(copies.get(1, 1, pixels, all, 30, 30), nullptr);
}

}  // namespace
