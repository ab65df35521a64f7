// The ways into and out of the maps: the home screen's map button opens the map last shown as entered from home,
// the map's home button and back key lead home.
#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "flow/CameraMovement.h"
#include "map_fixture.h"
#include "services/ButtonActionController.h"

namespace {

using MapNavigation = MapSceneTest;

TEST_F(MapNavigation, TheHomeScreensMapButtonOpensTheMapLastShown) {
  struct Case {
    const char* stored;  // nullptr: nothing stored yet
    const char* opened;
  };
  for (Case c : {Case{nullptr, "MapScene"}, Case{"MapScene_World3", "MapScene_World3"}, Case{"Nowhere", "MapScene"}}) {
    eng::prefs().deleteAll();
    if (c.stored) eng::prefs().setString(ButtonActionController::KEY_CUR_MAP_SCENE, c.stored);
    CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROME_PLAY_NEXT;
    world.loadSceneNow("HomeScene");
    frame();
    pressButton("BtnMap");
    frames(2);
    EXPECT_EQ(world.sceneName(), c.opened);
    EXPECT_EQ(CameraMovement::pStatusMoveFrom, eTypeMoveFrome::MOVE_FROM_HOME);
  }
}

TEST_F(MapNavigation, TheMapsHomeButtonLeadsHome) {
  storeProgress(650);
  openMap("MapScene_World2");
  ASSERT_TRUE(popUpOpen());
  pressButton("BtnHome");
  frames(2);
  EXPECT_EQ(world.sceneName(), "MapScene_World2") << "the pop-up's fade covers the top bar";
  pressButton("BtnClose");
  pressButton("BtnHome");
  frames(2);
  EXPECT_EQ(world.sceneName(), "HomeScene");
}

}  // namespace
