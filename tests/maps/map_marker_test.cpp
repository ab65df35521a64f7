// Where the marker goes and which pop-up opens when a map opens, by the way it was entered; and the mended
// rules: a level outside the open world never names a button that is not there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/touchables.h"
#include "engine/ui.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/Map.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"
#include "map_fixture.h"
#include "services/ButtonActionController.h"

namespace {

using MarkerTest = MapSceneTest;
using Move = eTypeMoveFrome;

bool fadeBlocks() {
  auto* group = MapSceneTest::camera().fade->getComponent<eng::CanvasGroup>();
  return group && group->blocksRaycasts;
}

// The marker stands on this level's button, or on the gate of that name.
eng::Vec2 placeOf(const std::string& what) {
  if (what.rfind("BtnToWorld", 0) == 0) return MapSceneTest::camera().objSwitchWorld->position().xy();
  return MapSceneTest::button(std::stoi(what))->position().xy();
}

TEST_F(MarkerTest, TheWayInDecidesMarkerAndPopUp) {
  struct Case {
    const char* what;
    const char* scene;
    int frontier;
    Move from;
    std::function<void()> extra;
    int popUp;               // 0: none
    const char* markerOn;    // a level or a gate
    bool fadeBlocking;
    bool clickable;
  };
  auto lastLevel = [](int level) { return [level] { eng::prefs().setInt(DataLoader::KEY_LASTLEVEL, level); }; };
  const Case cases[] = {
      {"home, frontier here: the last level's pop-up", "MapScene", 40, Move::MOVE_FROM_HOME, lastLevel(33), 33, nullptr, true, false},
      {"home, nothing stored: the frontier's", "MapScene", 40, Move::MOVE_FROM_HOME, {}, 40, nullptr, true, false},
      {"home, a last level of another world: this world's first", "MapScene", 40, Move::MOVE_FROM_HOME, lastLevel(777), 1, nullptr, true, false},
      {"home, a last level out of range: this world's first", "MapScene_World2", 650, Move::MOVE_FROM_HOME, lastLevel(-4), 501, nullptr, true, false},
      {"home, frontier beyond this world: just the map", "MapScene", 620, Move::MOVE_FROM_HOME, {}, 0, nullptr, false, true},
      {"next level, frontier here", "MapScene", 41, Move::MOVE_FROME_PLAY_NEXT, {}, 41, "41", true, false},
      {"next level, frontier in the next world: to the gate", "MapScene", 501, Move::MOVE_FROME_PLAY_NEXT, {}, 0, "BtnToWorld2", false, true},
      {"next level, frontier below this world: its first level, shut", "MapScene_World3", 700, Move::MOVE_FROME_PLAY_NEXT, {}, 0, "1001", false, true},
      {"switched forward, frontier here", "MapScene_World2", 650, Move::MOVE_FROME_MAP_SWITCH_NEXT, {}, 650, nullptr, true, false},
      {"switched forward, frontier beyond: the first level", "MapScene_World2", 1200, Move::MOVE_FROME_MAP_SWITCH_NEXT, {}, 501, nullptr, true, false},
      {"switched forward, frontier below this world: no pop-up", "MapScene_World3", 700, Move::MOVE_FROME_MAP_SWITCH_NEXT, {}, 0, nullptr, false, true},
      {"switched back: to the gate forward", "MapScene", 1200, Move::MOVE_FROME_MAP_SWITCH_PER, {}, 0, "BtnToWorld2", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storeProgress(c.frontier);
    if (c.extra) c.extra();
    CameraMovement::pStatusMoveFrom = c.from;
    openMap(c.scene);
    seconds(2);  // the marker's move and the waits after it
    EXPECT_EQ(popUpLevel(), c.popUp);
    if (c.markerOn) {
      eng::Vec2 at = camera().StarPoint->position().xy(), want = placeOf(c.markerOn);
      EXPECT_NEAR(at.x, want.x, 1e-3f);
      EXPECT_NEAR(at.y, want.y, 1e-3f);
      EXPECT_FLOAT_EQ(eng::prefs().getFloat(DataLoader::KEY_LASTPOS, -99), want.y) << "remembered";
      EXPECT_EQ(loader().markerLevel() > 0, std::string(c.markerOn).rfind("Btn", 0) != 0);
    }
    EXPECT_EQ(fadeBlocks(), c.fadeBlocking);
    EXPECT_EQ(DataLoader::enableclick, c.clickable);
    eng::prefs().deleteAll();
  }
}

TEST_F(MarkerTest, TheFirstVisitBringsTheMarkerToLevelOneOnce) {
  world.loadSceneNow("MapScene");
  frame();
  eng::Vec2 start = camera().objStartPointForOpen->position().xy();
  EXPECT_EQ(camera().StarPoint->position().xy(), start) << "before the very first visit it waits at the start";
  ASSERT_TRUE(stepUntil([] { return DataLoader::Data->buttonsDrawn() == 500; }, 5));
  frames(2);
  EXPECT_NE(camera().StarPoint->position().xy(), start) << "on its way";
  EXPECT_FALSE(popUpOpen());
  seconds(1.4f);
  EXPECT_FALSE(popUpOpen()) << "the pop-up waits for the marker";
  ASSERT_TRUE(stepUntil([] { return popUpOpen(); }, 0.3f));
  EXPECT_EQ(popUpLevel(), 1);
  EXPECT_EQ(camera().StarPoint->position().xy(), button(1)->position().xy());
  EXPECT_EQ(eng::prefs().getString(DataLoader::KEY_FIRST_TIME_OPEN_GAME, "YES"), "NO");
  EXPECT_FLOAT_EQ(eng::prefs().getFloat(DataLoader::KEY_LASTPOS, -99), button(1)->position().y);

  eng::Vec2 levelOne = button(1)->position().xy();
  world.loadSceneNow("MapScene");  // again: no flight from the start point
  frame();
  EXPECT_EQ(camera().StarPoint->position().xy(), levelOne) << "it stands where it was left";
  seconds(4);
  EXPECT_EQ(camera().StarPoint->position().xy(), levelOne);
}

// A world opened before it is reached (given by name, or stored as the map last shown) offers no way to start
// one of its locked levels: no pop-up, no Play, and its level buttons take no press. World 1 opens as always.
TEST_F(MarkerTest, AWorldNotReachedYetStartsNoLockedLevel) {
  struct Case {
    const char* scene;
    bool throughHome;  // the home screen's map button with the scene stored as the last map
    int popUp;         // 0: none
  };
  const Case cases[] = {
      {"MapScene_World4", true, 0},  // first: the home screen's interstitial would cover it after a few scenes
      {"MapScene_World2", false, 0}, {"MapScene_World3", false, 0}, {"MapScene_World4", false, 0},
      {"MapScene_World5", false, 0}, {"MapScene", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.throughHome ? " through home" : ""));
    eng::prefs().deleteAll();
    PLayerInfo::MapPlayer = Player{};
    CameraMovement::pStatusMoveFrom = Move::MOVE_FROM_HOME;
    if (c.throughHome) {
      eng::prefs().setString(ButtonActionController::KEY_CUR_MAP_SCENE, c.scene);
      world.loadSceneNow("HomeScene");
      frame();
      pressButton("BtnMap");
      frames(2);
      ASSERT_EQ(world.sceneName(), c.scene);
      ASSERT_TRUE(stepUntil([] { return DataLoader::enableclick || popUpOpen(); }, 10));
    } else {
      openMap(c.scene);
    }
    seconds(2);  // the first visit's flight, or the pop-up a frame after drawing
    ASSERT_EQ(popUpLevel(), c.popUp);
    if (c.popUp) {
      pressButton("BtnPlay");
      frames(2);
      EXPECT_EQ(world.sceneName(), "PlayScene");
      EXPECT_EQ(PLayerInfo::MapPlayer.Level, c.popUp);
      continue;
    }
    EXPECT_FALSE(fadeBlocks()) << "the map stays free";
    EXPECT_TRUE(DataLoader::enableclick);
    std::vector<eng::Touchable> all = eng::touchables(world);
    EXPECT_EQ(eng::findTouchable(all, "BtnPlay"), nullptr);
    int first = loader().getMinLevelOfWorld();
    for (int level : {first, first + 1, first + 499}) {
      ASSERT_TRUE(button(level)->getComponent<Map>()->map.Locked) << level;
      tapLevel(level);
      EXPECT_FALSE(popUpOpen()) << "level " << level;
    }
    frames(2);
    EXPECT_EQ(world.sceneName(), c.scene);
    EXPECT_EQ(PLayerInfo::MapPlayer.Level, 0) << "no level was chosen";
  }
}

// A record list that ends early (a damaged store): a button without a record stays shut, and nothing that goes
// by level number reads past the list or the table of places.
TEST_F(MarkerTest, ARecordListThatEndsEarlyIsNeverReadPast) {
  storeProgress(3);
  openMap();
  DataLoader::MyData.resize(200);
  loader().insmap({0, 0, 0}, 299);
  const Map* shut = button(300)->getComponent<Map>();
  EXPECT_TRUE(shut->map.Locked);
  EXPECT_EQ(shut->map.Level, 300);
  EXPECT_EQ(DataLoader::recordOfLevel(300), nullptr);
  EXPECT_EQ(DataLoader::recordOfLevel(0), nullptr);
  EXPECT_EQ(loader().placeOfLevel(0), loader().placeOfLevel(1));
  EXPECT_EQ(loader().placeOfLevel(99999), loader().placeOfLevel(2500));
  EXPECT_EQ(loader().buttonOfLevel(2501), nullptr);
  loader().insmap({0, 0, 0}, 2500);  // no such level: nothing is made
  loader().insmap({0, 0, 0}, -1);
  EXPECT_EQ(loader().buttonsDrawn(), 500);
}

}  // namespace
