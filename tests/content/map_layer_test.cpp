// The world maps' near layer is kept as two side strips: outside them it must be clear, or the map would
// lose part of its scenery.
#include <gtest/gtest.h>

#include "content/map_art.h"

namespace {

TEST(MapNearLayer, IsClearBetweenItsSideStrips) {
  const int w = 259, h = 528;  // half the size of the 480 x 800 window's layer: the same pieces, quicker
  for (int world = 1; world <= content::kMapWorldCount; ++world) {
    const eng::Image layer = content::drawMapLayer(world, content::MapLayer::Near, w, h);
    const content::SideReach reach = content::nearLayerReach(world, w, h);
    ASSERT_GT(reach.left, 0) << "world " << world;
    ASSERT_GT(reach.right, 0) << "world " << world;
    EXPECT_LT(reach.left + reach.right, w / 2) << "world " << world << ": the strips keep most of the layer";
    int shownLeft = 0, shownRight = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool shown = (layer.at(x, y) >> 24) != 0;
        if (x >= reach.left && x < w - reach.right) {
          ASSERT_FALSE(shown) << "world " << world << " has a piece at " << x << "," << y << " between its strips";
        }
        shownLeft += shown && x < reach.left;
        shownRight += shown && x >= w - reach.right;
      }
    EXPECT_GT(shownLeft, 0) << "world " << world;
    EXPECT_GT(shownRight, 0) << "world " << world;
  }
}

}  // namespace
