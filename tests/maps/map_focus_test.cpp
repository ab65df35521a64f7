// Keyboard and gamepad focus on a world map: the pop-up's buttons, the map's open level buttons and gates along
// the path (the map following the highlight), past the path's ends the map's own scrolling, and the top bar.
#include <gtest/gtest.h>

#include "engine/focus.h"
#include "engine/ui_tree.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/MapFocus.h"
#include "map_fixture.h"

namespace {

class MapFocusTest : public MapSceneTest {
 protected:
  MapFocusTest() : focus(eng::FocusSystem::install(world)) {}

  void key(eng::Key k) {
    input.keyPress(k);
    frame();
    seconds(0.3f);  // the map glides to the highlight
  }
  std::string focused() const { return focus.focused() ? focus.focused()->name() : ""; }
  MapFocus& mapFocus() const { return *world.findComponent<MapFocus>(); }
  eng::SceneObject* stop() const { return mapFocus().stop(); }
  float cameraY() const { return camera().object().position().y; }
  // Where the stop shows on the canvas (design units, y up).
  float designY(const eng::SceneObject& o) const { return eng::worldToDesign(world, o.position()).y; }
  bool inView(const eng::SceneObject& o) const {
    float y = designY(o);
    return y < MapFocus::kViewTop && y > MapFocus::kViewBottom;
  }

  eng::FocusSystem& focus;
};

TEST_F(MapFocusTest, KeysReachThePopUpThenWalkTheOpenLevelsWithTheMapFollowing) {
  storeProgress(30);
  openMap();
  ASSERT_EQ(popUpLevel(), 30);
  key(eng::Key::Down);  // the first key shows the ring on the pop-up's main button; the map is shut behind it
  EXPECT_EQ(focused(), "BtnPlay");
  key(eng::Key::Up);
  EXPECT_EQ(focused(), "BtnClose");
  key(eng::Key::Enter);
  EXPECT_FALSE(popUpOpen());

  // The focus comes to the map, on the level the marker stands on, its highlight over it.
  ASSERT_EQ(focused(), "MapFocus");
  ASSERT_EQ(stop(), button(30));
  eng::SceneObject* highlight = mapFocus().Highlight.get();
  ASSERT_TRUE(highlight->activeSelf());
  EXPECT_NEAR(highlight->position().x, button(30)->position().x, 1e-4f);

  // Down walks the path back, the map gliding so that the highlighted button stays in view.
  for (int level = 29; level >= 5; --level) {
    key(eng::Key::Down);
    ASSERT_EQ(stop(), button(level));
    EXPECT_TRUE(inView(*button(level))) << level << " at design y " << designY(*button(level));
  }
  EXPECT_FALSE(inView(*button(30))) << "the map did scroll";
  EXPECT_NEAR(highlight->position().y, button(5)->position().y, 1e-4f);

  // Enter presses it as a tap: the marker goes there and the level's pop-up opens with its stored record.
  key(eng::Key::Enter);
  EXPECT_EQ(popUpLevel(), 5);
  EXPECT_EQ(loader().markerLevel(), 5);
  EXPECT_FALSE(highlight->activeSelf()) << "the map is shut behind the pop-up";
  pressBack();
  EXPECT_FALSE(popUpOpen());
}

TEST_F(MapFocusTest, SidewaysGoesToTheNeighbourLyingThatWayAndLockedLevelsAreNoStops) {
  storeProgress(4);
  openMap();
  pressButton("BtnClose");
  key(eng::Key::Down);  // the highlight shows on the marker's level 4, and takes the step at once
  ASSERT_EQ(stop(), button(3));
  key(eng::Key::Down);
  ASSERT_EQ(stop(), button(2));
  // Level 2 lies between level 1 on its right and level 3 on its left; from level 3 both neighbours lie to
  // the right, and the one ahead on the path is taken.
  struct Step {
    eng::Key key;
    int to;
  };
  for (Step s : {Step{eng::Key::Right, 1}, Step{eng::Key::Left, 2}, Step{eng::Key::Left, 3}, Step{eng::Key::Right, 4},
                 Step{eng::Key::Left, 3}}) {
    key(s.key);
    EXPECT_EQ(stop(), button(s.to)) << "to " << s.to;
  }
  key(eng::Key::Left);
  EXPECT_EQ(focused(), "BtnHome") << "nothing of the path lies left of level 3: on to the top bar";
  key(eng::Key::Down);
  EXPECT_EQ(focused(), "MapFocus");

  // Level 4 is the last open one: Up past it scrolls the map and the highlight stays; Down brings it back.
  for (int i = 0; i < 4; ++i) key(eng::Key::Up);
  ASSERT_EQ(stop(), button(4));
  float before = cameraY();
  for (int i = 0; i < 8; ++i) key(eng::Key::Up);
  EXPECT_EQ(stop(), button(4)) << "level 5 is locked";
  EXPECT_GT(cameraY(), before + 3) << "the map scrolled on upwards";
  EXPECT_FALSE(inView(*button(4)));
  key(eng::Key::Down);
  EXPECT_EQ(stop(), button(4));
  EXPECT_TRUE(inView(*button(4)));
}

TEST_F(MapFocusTest, AtTheMapsTopUpGoesOnToTheTopBar) {
  storeProgress(3);
  openMap();
  pressButton("BtnClose");
  key(eng::Key::Up);
  ASSERT_EQ(focused(), "MapFocus");
  ASSERT_EQ(stop(), button(3)) << "the last open level";
  seconds(1);
  camera().SetTopCamera();
  frames(2);
  key(eng::Key::Up);
  EXPECT_EQ(focused(), "BtnHome");
  key(eng::Key::Down);
  EXPECT_EQ(focused(), "MapFocus") << "back down onto the map";
  EXPECT_EQ(stop(), button(3));
  seconds(1);  // the map glides back to it
  camera().SetTopCamera();
  frames(2);
  key(eng::Key::Up);
  ASSERT_EQ(focused(), "BtnHome");
  key(eng::Key::Enter);
  EXPECT_TRUE(stepUntil([&] { return world.sceneName() == "HomeScene"; }, 5));
}

TEST_F(MapFocusTest, TheGatesAreStopsAtTheEndsOfThePath) {
  storeProgress(503);
  openMap("MapScene_World2");
  pressButton("BtnClose");
  seconds(2.2f);  // the gates' unlock check
  key(eng::Key::Down);
  ASSERT_EQ(stop(), button(502));
  for (int i = 0; i < 2; ++i) key(eng::Key::Down);
  ASSERT_NE(stop(), nullptr);
  EXPECT_EQ(stop()->name(), "BtnToWorld1") << "the way back is always open";
  EXPECT_TRUE(inView(*stop()));
  key(eng::Key::Enter);
  EXPECT_TRUE(stepUntil([&] { return world.sceneName() == "MapScene"; }, 5));
  EXPECT_EQ(CameraMovement::pStatusMoveFrom, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_PER);
}

}  // namespace
