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

}  // namespace
