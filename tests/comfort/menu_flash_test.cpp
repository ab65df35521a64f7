// The screens outside the levels, watched as a player sensitive to flashing light sees them: the home screen
// and its panels, the world maps (the marker's move to the next level, the pop-up and the dimmed map behind it,
// the marker's hop, the shine of an open gate). None of it may flash, whichever way the comfort switch is set:
// these screens have no effect it would have to hold back.
#include <gtest/gtest.h>

#include <string>

#include "common/RunState.h"
#include "engine/draw_list.h"
#include "engine/prefs.h"
#include "engine/ui_system.h"
#include "flow/CameraMovement.h"
#include "flow/ComfortSettings.h"
#include "flow/DataLoader.h"
#include "flow/PlayerUtils.h"
#include "scenes/scene_registry.h"
#include "services/GameConfig.h"
#include "tests/comfort/flash_meter.h"
#include "tests/support/game_test.h"

namespace {

using comforttest::FlashMeter;

class MenuFlashTest : public testsupport::GameTest {
 protected:
  MenuFlashTest() {
    scenes::registerScenes(world);
    eng::UiSystem::install(world);
    world.setScreenSize({480, 800});
  }

  // Levels before `frontier` won with two stars, `frontier` open, the rest locked.
  static void storeProgress(int frontier) {
    std::string text;
    for (int level = 1; level <= GameConfig::LEVEL_MAX; ++level)
      text += level < frontier ? "False,2,70000,0," : level == frontier ? "False,0,0,0," : "True,0,0,0,";
    eng::prefs().setString(PlayerUtils::KEY_DATA, text);
    eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
    eng::prefs().setString(DataLoader::KEY_FIRST_TIME_OPEN_GAME, "NO");
  }

  void afterFrame() override {
    eng::buildDrawList(world, list_);
    meter.add(list_);
  }

  // Within the three-flashes rule, and no full-window layer fading in and out.
  void expectCalm(const char* what) {
    EXPECT_LE(meter.worstFieldTransitionsPerSecond(), 2 * FlashMeter::kMaxFlashesPerSecond) << what;
    EXPECT_LE(meter.worstLayerSwingsPerSecond(), FlashMeter::kMaxFlashesPerSecond) << what;
    EXPECT_EQ(meter.animatedLayers(), 0) << what << ": a dim comes and goes at once, it does not pulse";
  }

  FlashMeter meter;

 private:
  eng::DrawList list_;
};

TEST_F(MenuFlashTest, TheMapsNeverFlash) {
  for (bool reduced : {false, true}) {
    eng::prefs().deleteAll();
    eng::prefs().setInt(ComfortSettings::KEY_REDUCED_FLASHES, reduced ? 1 : 0);
    storeProgress(620);  // in the second world: the way back to the first is open and shines
    CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROME_PLAY_NEXT;
    meter = {};
    world.loadSceneNow("MapScene_World2");
    ASSERT_TRUE(stepUntil([] { return CameraMovement::mcamera && CameraMovement::mcamera->isPopup; }, 10))
        << "the marker moves on and the pop-up opens";
    seconds(1);
    playScript("press BtnClose\nwait 7\n");  // the map without its dim: the marker hops, the gate shines
    EXPECT_GE(meter.frames(), 8 * 60);
    expectCalm(reduced ? "map, reduced flashes" : "map");
  }
}

TEST_F(MenuFlashTest, TheHomeScreenAndItsPanelsNeverFlash) {
  for (bool reduced : {false, true}) {
    eng::prefs().deleteAll();
    eng::prefs().setInt(ComfortSettings::KEY_REDUCED_FLASHES, reduced ? 1 : 0);
    meter = {};
    world.loadSceneNow("HomeScene");
    // A panel's dim and card come at once and go at once: a player's pace, one press in a second or more.
    playScript("wait 2\npress BtnSettings\nwait 1.2\npress BtnClose\nwait 1.2\npress BtnRestore\nwait 1.2\n"
               "press BtnKeep\nwait 1.2\npress BtnInfo\nwait 1.2\nexpect scene InfoScene\npress BtnBack\nwait 1.2\n"
               "expect scene HomeScene\n");
    expectCalm(reduced ? "home, reduced flashes" : "home");
  }
}

}  // namespace
