// Drawing a world map: the level buttons made over 100 frames after the loading bar's steps, their looks
// from the records, and the marker and pop-up where the way into the map puts them.
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/Map.h"
#include "map_fixture.h"

namespace {

using DrawingTest = MapSceneTest;

TEST_F(DrawingTest, ButtonsAreMadeOverAHundredFramesAfterTheBarsWaits) {
  storeProgress(650);
  world.loadSceneNow("MapScene_World2");
  eng::UiImage* bar = DataLoader::Data->processbar.get();
  ASSERT_NE(bar, nullptr);
  frame();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
  EXPECT_FALSE(DataLoader::enableclick);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_EQ(loader().buttonsDrawn(), 0);
  seconds(0.3f);
  int made = 0;
  for (int f = 0; f < 100; ++f) {
    EXPECT_FALSE(DataLoader::enableclick) << "frame " << f;
    made = loader().buttonsDrawn();
    frame();
  }
  EXPECT_EQ(made, 500) << "five buttons a frame";
  EXPECT_EQ(loader().buttonsDrawn(), 500);
  EXPECT_NEAR(bar->fillAmount, 1.f, 1e-4f);
  EXPECT_FALSE(bar->object().parent()->parent()->activeSelf()) << "the loading panel goes";
  EXPECT_EQ(button(500), nullptr);
  EXPECT_EQ(button(1001), nullptr);
  ASSERT_NE(button(501), nullptr);
  EXPECT_EQ(button(501)->name(), "501");
  EXPECT_EQ(button(1000)->position().xy(), loader().placeOfLevel(1000));
}

}  // namespace

