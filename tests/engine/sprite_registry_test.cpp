// Lazy pictures: made ahead one by one while the window is still, except those a scene will not show.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/sprite.h"

namespace {

using eng::SpriteRegistry;

TEST(SpriteRegistryTest, PicturesNotToBeShownAreNotMadeAheadButStillWhenDrawn) {
  int shownMade = 0, otherMade = 0;
  eng::Sprite shown = SpriteRegistry::addLazy(4, 4, [&] {
    ++shownMade;
    return eng::Image(4, 4);
  });
  eng::Sprite other = SpriteRegistry::addLazy(4, 4, [&] {
    ++otherMade;
    return eng::Image(4, 4);
  });
  SpriteRegistry::notAhead(other);
  while (SpriteRegistry::prepareNext()) {
  }
  EXPECT_EQ(shownMade, 1);
  EXPECT_TRUE(SpriteRegistry::holdsPixels(shown.texture));
  EXPECT_EQ(otherMade, 0);
  EXPECT_FALSE(SpriteRegistry::holdsPixels(other.texture));
  const eng::Image* drawn = SpriteRegistry::image(other.texture);  // shown after all
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->width, 4);
  EXPECT_EQ(otherMade, 1);
}

// A picture made ahead is kept packed: asked for, it is the picture its maker drew, without making it again;
// let go, it is made again when next asked for.
TEST(SpriteRegistryTest, APictureMadeAheadIsShownAsDrawnWithoutBeingMadeAgain) {
  int made = 0;
  auto draw = [] {
    eng::Image image(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) image.at(x, y) = x < 10 ? 0u : 0xFF000000u | uint32_t(x * 977 + y * 31);
    return image;
  };
  eng::Sprite sprite = SpriteRegistry::addLazy(40, 30, [&] {
    ++made;
    return draw();
  });
  while (SpriteRegistry::prepareNext()) {
  }
  ASSERT_EQ(made, 1);
  EXPECT_TRUE(SpriteRegistry::holdsPixels(sprite.texture));
  EXPECT_FALSE(SpriteRegistry::pendingMaker(sprite.texture)) << "made already: nothing to make off the frame";
  const eng::Image* shown = SpriteRegistry::image(sprite.texture);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixels, draw().pixels);
  EXPECT_EQ(made, 1);

  SpriteRegistry::release(sprite);
  EXPECT_FALSE(SpriteRegistry::holdsPixels(sprite.texture));
  ASSERT_NE(SpriteRegistry::image(sprite.texture), nullptr);
  EXPECT_EQ(SpriteRegistry::image(sprite.texture)->pixels, draw().pixels);
  EXPECT_EQ(made, 2);
}

// Let go while still packed (a scene that never showed it), it is made again when drawn after all.
TEST(SpriteRegistryTest, APackedPictureLetGoIsMadeAgainWhenDrawn) {
  int made = 0;
  eng::Sprite sprite = SpriteRegistry::addLazy(300, 300, [&] {
    ++made;
    return eng::Image(300, 300);
  });
  while (SpriteRegistry::prepareNext()) {
  }
  ASSERT_TRUE(SpriteRegistry::holdsPixels(sprite.texture));
  EXPECT_TRUE(SpriteRegistry::releasePixels(sprite.texture)) << "a big picture, though small while packed";
  EXPECT_FALSE(SpriteRegistry::holdsPixels(sprite.texture));
  ASSERT_NE(SpriteRegistry::image(sprite.texture), nullptr);
  EXPECT_EQ(SpriteRegistry::image(sprite.texture)->width, 300);
  EXPECT_EQ(made, 2);
}

}  // namespace
