// The world maps, watched as a player sensitive to flashing light sees them: the marker's move to the next
// level, the pop-up and the dimmed map behind it, the marker's hop and the shine of an open gate. None of it
// may flash, whichever way the comfort switch is set (the maps have no effect it would have to hold back).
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

class MapFlashTest : public testsupport::GameTest {
 protected:
  MapFlashTest() {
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

  FlashMeter meter;

 private:
  eng::DrawList list_;
};

TEST_F(MapFlashTest, TheMapsNeverFlash) {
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
    EXPECT_LE(meter.worstFieldTransitionsPerSecond(), 2 * FlashMeter::kMaxFlashesPerSecond) << reduced;
    EXPECT_LE(meter.worstLayerSwingsPerSecond(), FlashMeter::kMaxFlashesPerSecond) << reduced;
    EXPECT_EQ(meter.animatedLayers(), 0) << "the dim comes and goes at once, it does not pulse";
  }
}

}  // namespace
