// The map camera: the view restored from the last height, the pop-up's contents and its buttons, the back
// key, the fixed scroll places, scrolling by keys and wheel, and the rate prompt of the tenth win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/url_opener.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "engine/scope_guard.h"
#include "map_fixture.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/map_art.h"
#include "scenes/off_frame_painter.h"
#include "services/ButtonActionController.h"
#include "services/GameConfig.h"

namespace {

using CameraTest = MapSceneTest;

// These tests set up saved records, preferences or the game's statics, load a map scene by name,
// step frames, and then read back the camera, the pop-up, the scene name, the preferences or the
// log. State that a map takes up while opening is written before the load. Heights are compared in
// camera units, so the canvas limit has to go through the camera's distance factor first. Tests
// that need the map itself close the pop-up that opening left up.
float cameraY() { return MapSceneTest::camera().object().position().y; }

// The highest the scroll goes: the content's length less one screen, in camera units.
float scrollTop() {
  // Reads the live camera, so a map must be loaded, and the result changes with its limits. In
  // MapScene distance is 210 / 25000 = 0.0084, which puts the top at 210 less 0.0084 times the
  // design height.
  const CameraMovement& c = MapSceneTest::camera();
  return (c.m_iLimitCanvasCur - eng::kDesignHeight) * c.distance;
}

TEST_F(CameraTest, EachWorldHasItsLimitsAndIsRemembered) {
  struct Case {
    const char* scene;
    float camera, canvas;
  };
  for (Case c : {Case{"MapScene", 210, 25000}, Case{"MapScene_World2", 573, 48900},
                 Case{"MapScene_World3", 288.4220886230469f, 28700}, Case{"MapScene_World4", 314.4599914550781f, 31200},
                 Case{"MapScene_World5", 463, 44500}}) {
    // One frame is enough here because limits and the remembered scene name do not wait for the
    // buttons, so openMap is not needed.
    world.loadSceneNow(c.scene);
    frame();
    // The limits are compared exactly, which is why two of them are written with all their float
    // digits; only the quotient below gets a tolerance.
    EXPECT_EQ(camera().m_iLimitCameraCur, c.camera) << c.scene;
    EXPECT_EQ(camera().m_iLimitCanvasCur, c.canvas) << c.scene;
    EXPECT_FLOAT_EQ(camera().distance, c.camera / c.canvas) << c.scene;
    EXPECT_EQ(eng::prefs().getString(ButtonActionController::KEY_CUR_MAP_SCENE, ""), c.scene);
  }
  // The loop ended on MapScene_World5, so that is the map still loaded here.
  EXPECT_TRUE(camera().IsWorld5());
  EXPECT_FALSE(camera().IsWorld1());
}

TEST_F(CameraTest, TheLastHeightIsRestoredWithinTheMap) {
  struct Case {
    const char* what;
    void (*store)();
    float expected;  // < 0: the top of the scroll
  };
  const Case cases[] = {
      {"nothing stored", [] {}, 0},
      {"a height in the map", [] { eng::prefs().setFloat(DataLoader::KEY_LASTPOS, 57.5f); }, 57.5f},
      {"below the bottom", [] { eng::prefs().setFloat(DataLoader::KEY_LASTPOS, -5); }, 0},
      {"above the camera's limit", [] { eng::prefs().setFloat(DataLoader::KEY_LASTPOS, 5000); }, -1},
      {"not a number", [] { eng::prefs().setFloat(DataLoader::KEY_LASTPOS, std::numeric_limits<float>::quiet_NaN()); }, 0},
      {"infinite", [] { eng::prefs().setFloat(DataLoader::KEY_LASTPOS, std::numeric_limits<float>::infinity()); }, 0},
      {"stored as text", [] { eng::prefs().setString(DataLoader::KEY_LASTPOS, "high"); }, 0},
  };
  for (const Case& c : cases) {
    storeProgress(30);
    // storeProgress writes a last height of its own, so it is removed before the case stores its
    // value; otherwise "nothing stored" would start from level 30's height.
    eng::prefs().deleteKey(DataLoader::KEY_LASTPOS);
    c.store();
    world.loadSceneNow("MapScene");
    frames(2);
    // The top can be worked out only after the load, since it comes from the loaded camera; hence
    // the -1 in the table. A stored 5000 lies far over MapScene's limit of 210 and ends at that
    // top.
    float want = c.expected < 0 ? scrollTop() : c.expected;
    EXPECT_NEAR(cameraY(), want, 1e-3f) << c.what;
    // The marker is checked as well, because a stored height that is not finite must not reach it
    // either.
    EXPECT_TRUE(std::isfinite(camera().StarPoint->position().y)) << c.what;
  }
}

TEST_F(CameraTest, ThePopUpShowsTheRecordAndPlaysTheStoredOne) {
  storeProgress(1240, 3);
  // Level 1234 lies below the frontier of 1240, so its record holds three stars and 70000, and as
  // the last level it is the one the pop-up opens on.
  eng::prefs().setInt(DataLoader::KEY_LASTLEVEL, 1234);
  openMap("MapScene_World3");
  ASSERT_EQ(popUpLevel(), 1234);
  EXPECT_EQ(popUpText(6), "1234");
  EXPECT_EQ(popUpText(4), "70000");
  for (size_t i = 1; i <= 3; ++i)
    EXPECT_EQ(camera().PopUp->child(i)->getComponent<eng::UiImage>()->sprite, camera().star[0]) << "star " << i;
  // This record is built by hand and differs from the stored one, which shows that the pop-up
  // draws what it is handed. With one star the second slot turns to star[1], and a single digit is
  // padded to "07".
  Player seven;
  seven.Level = 7;
  seven.Stars = 1;
  seven.HightScore = 48000;
  camera().PopUpShow(seven);
  EXPECT_EQ(popUpText(6), "07");
  EXPECT_EQ(popUpText(4), "48000");
  EXPECT_EQ(camera().PopUp->child(2)->getComponent<eng::UiImage>()->sprite, camera().star[1]);

  // Puts level 1234 back in the pop-up, so that Play is pressed on a stored level and not on the
  // hand-made one.
  camera().PopUpShow(*DataLoader::recordOfLevel(1234));
  pressButton("BtnPlay");
  frames(2);
  EXPECT_EQ(world.sceneName(), "PlayScene");
  EXPECT_EQ(PLayerInfo::MODE, 1);
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 1234);
  EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, 70000) << "the stored record, with its best";
}

TEST_F(CameraTest, TheBackKeyClosesThePopUpThenGoesHome) {
  storeProgress(30);
  openMap();
  ASSERT_TRUE(popUpOpen());
  pressBack();
  EXPECT_FALSE(popUpOpen());
  EXPECT_TRUE(DataLoader::enableclick);
  EXPECT_EQ(world.sceneName(), "MapScene");
  pressBack();
  // A second frame after the key's own lets the change of scene take place.
  frame();
  EXPECT_EQ(world.sceneName(), "HomeScene");
}

TEST_F(CameraTest, FixedPlacesOfTheScroll) {
  storeProgress(30);
  openMap();
  camera().SetTopCamera();
  EXPECT_NEAR(cameraY(), scrollTop(), 1e-3f);
  camera().SetBotCamera();
  EXPECT_NEAR(cameraY(), 0, 1e-3f);
  struct Case {
    int lastLevelOffline;
    float expected;  // < 0: the top
  };
  // With -1 the camera goes by m_iLastLevelOffline: levels 10 and 23 rest at the bottom, 300 at
  // its own height, and 483 as well as the far too large 9000 at the top.
  for (Case c : {Case{10, 0}, Case{23, 0}, Case{300, loader().placeOfLevel(300).y}, Case{483, -1}, Case{9000, -1}}) {
    DataLoader::m_iLastLevelOffline = c.lastLevelOffline;
    camera().SetCurCamera(-1);
    EXPECT_NEAR(cameraY(), c.expected < 0 ? scrollTop() : c.expected, 1e-2f) << c.lastLevelOffline;
  }
  // An argument of 0 or more counts from zero, so 12 means level 13. It wins over
  // m_iLastLevelOffline, still 9000 from the loop, and distance changes from 0.0084 too.
  camera().SetCurCamera(12);
  EXPECT_FLOAT_EQ(camera().distance, 0.010404495f);
  EXPECT_NEAR(cameraY(), loader().placeOfLevel(13).y, 1e-2f);
}

// The arrow keys walk the open levels (map_focus_test); Page Up / Down and the wheel scroll the map itself.
TEST_F(CameraTest, PageKeysAndTheWheelScrollTheMapWhenNothingIsOpen) {
  storeProgress(30);
  openMap();
  float before = cameraY();
  input.keyPress(eng::Key::PageUp);
  seconds(0.5f);
  EXPECT_NEAR(cameraY(), before, 1e-4f) << "not while the pop-up is open";
  pressButton("BtnClose");
  input.keyPress(eng::Key::PageUp);
  seconds(0.5f);
  float paged = cameraY();
  EXPECT_GT(paged, before + 4) << "Page Up shows what lies higher";
  input.keyPress(eng::Key::PageDown);
  seconds(0.5f);
  EXPECT_NEAR(cameraY(), before, 0.05f) << "Page Down the same way back";
  input.keyPress(eng::Key::PageUp);
  input.keyPress(eng::Key::PageUp);  // pressed twice on one slow frame: two pages
  seconds(0.5f);
  // Measured against the single page above, so the page's length is not fixed here.
  EXPECT_NEAR(cameraY() - before, 2 * (paged - before), 0.05f);
  input.keyPress(eng::Key::PageDown);
  input.keyPress(eng::Key::PageDown);
  seconds(0.5f);
  EXPECT_NEAR(cameraY(), before, 0.05f);
  float keyed = cameraY();
  // The pointer is put in the middle of the 480 by 800 screen, over the map, before the wheel
  // turns.
  input.moveTo({240, 400});
  input.wheel = {0, 2};
  seconds(0.5f);
  EXPECT_GT(cameraY(), keyed) << "the wheel turned away from the player scrolls up";
}

// Its panel's picture is made ahead with the map's only on the visits that ask, or it would be held unshown.
TEST_F(CameraTest, TheRatePromptComesOnEveryTenthWinPastLevelFifteen) {
  scenes::mapart::setMadeAhead(true);
  // The switch outlives the world of one test, so the guard turns it off even when an ASSERT
  // leaves early.
  eng::ScopeGuard back([] { scenes::mapart::setMadeAhead(false); });
  const eng::Sprite ratePicture = scenes::hud::panel(scenes::hud::kCardSize);
  struct Case {
    int level, wins;
    bool shown;
  };
  // 16 with 30 wins is the lowest level that counts, and 15 just misses. No wins at all is also a
  // multiple of ten, yet must not ask.
  for (Case c : {Case{20, 10, true}, Case{16, 30, true}, Case{20, 11, false}, Case{15, 10, false}, Case{20, 0, false}}) {
    storeProgress(40);
    PLayerInfo::MapPlayer.Level = c.level;
    PLayerInfo::m_iLevelWinCount = c.wins;
    world.loadSceneNow("MapScene");
    auto* painter = world.findComponent<OffFramePainter>();
    ASSERT_NE(painter, nullptr);
    const bool madeAhead = std::ranges::find(painter->pictures, ratePicture) != painter->pictures.end();
    EXPECT_EQ(madeAhead, c.shown) << c.level << "/" << c.wins;
    // 2.9 and then 0.2 more seconds bracket the prompt's delay of about three seconds.
    seconds(2.9f);
    EXPECT_FALSE(camera().Rate->activeSelf()) << c.level << "/" << c.wins;
    seconds(0.2f);
    EXPECT_EQ(camera().Rate->activeSelf(), c.shown) << c.level << "/" << c.wins;
  }
}

// The map's rate panel: rate now opens the store page and leaves it up, later closes it; the map is shut
// behind it meanwhile.
TEST_F(CameraTest, TheRatePanelRatesOrCloses) {
  storeProgress(40);
  PLayerInfo::MapPlayer.Level = 20;
  PLayerInfo::m_iLevelWinCount = 10;
  openMap();
  pressButton("BtnClose");
  seconds(3.2f);
  ASSERT_TRUE(camera().Rate->activeSelf());
  // Emptied first so that the count of one below can come only from BtnRate.
  eng::clearUrlRequests();
  // Level 38 is open, so only the panel can stop this tap; the same tap opens the pop-up once the
  // panel is closed.
  tapLevel(38);
  EXPECT_FALSE(popUpOpen()) << "the panel covers the map";
  pressButton("BtnRate");
  ASSERT_EQ(eng::urlRequests().size(), 1u);
  EXPECT_NE(eng::urlRequests()[0].url.find("/store/apps/details?id="), std::string::npos) << eng::urlRequests()[0].url;
  EXPECT_TRUE(camera().Rate->activeSelf());
  pressButton("BtnLater");
  EXPECT_FALSE(camera().Rate->activeSelf());
  tapLevel(38);
  EXPECT_EQ(popUpLevel(), 38);
}

TEST_F(CameraTest, OpeningAMapHidesTheBannerSendsItsScreenAndRunsAtFullSpeed) {
  storeProgress(30);
  // Time is stopped before the load, as a paused game would leave it, so the scale of 1 must come
  // from opening the map.
  world.setTimeScale(0);
  openMap();
  EXPECT_EQ(world.time().timeScale, 1.f);
  ASSERT_NE(GameConfig::Instance(), nullptr);
  EXPECT_FALSE(GameConfig::Instance()->m_bIsShowBannerOnLoad);
  EXPECT_TRUE(log.contains("Analytics screen: ")) << "screen hit";
  EXPECT_TRUE(log.contains("_MapScene"));
}

}  // namespace
