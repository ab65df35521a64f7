// The gates between the world maps: usable once the world they lead to is reached (a way back always), and
// where the next map opens when one is tapped.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "flow/CameraMovement.h"
#include "engine/ui_tree.h"
#include "flow/DataLoader.h"
#include "flow/MapFocus.h"
#include "flow/MapPositionTable.h"
#include "flow/MapWorld.h"
#include "flow/SwitchWorldManager.h"
#include "map_fixture.h"

namespace {

using SwitchTest = MapSceneTest;
using Move = eTypeMoveFrome;

// Finds the gate in the scene loaded at this moment. The tests that open the map a second time ask
// for the gate again afterwards instead of keeping the earlier reference.
eng::SceneObject& gate(eng::World& world, const char* name) {
  eng::SceneObject* g = world.find(name);
  EXPECT_NE(g, nullptr) << name;
  return *g;
}

// Both parts must be on: the collider and the animation. A gate with just one of them on counts as
// not usable, so a false result does not prove that both are off.
bool usable(eng::SceneObject& g) {
  return g.getComponent<eng::Collider2D>()->enabled() && g.getComponent<eng::Animation>()->enabled();
}

// Opens the map looking at this height, where the gate to be tapped stands.
void lookAt(float y) { eng::prefs().setFloat(DataLoader::KEY_LASTPOS, y); }

// Levels count from 1 and the table from 0, so level 501 is read at index 500. The level must be
// at least 1: for 0 the cast would turn -1 into a huge index.
eng::Vec2 placeOf(int level) { return MapPositionTable::load(2500)[size_t(level - 1)]; }

// Each case looks at the gate twice, at 1.9 s and at about 2.1 s, so the two checks bracket the
// unlock moment. With frontier 501 the gate to world 2 is off at the first look and on at the
// second; with 480 it is off at both.
TEST_F(SwitchTest, AGateForwardOpensTwoSecondsInOnceItsWorldIsReached) {
  struct Case {
    const char* scene;
    const char* gate;
    int frontier;
    bool usable;
  };
  // The frontiers lie on both sides of a world's first level: 480 falls short of 501, and 999
  // falls short of 1001. The two ways back are expected to be usable at both looks.
  for (Case c : {Case{"MapScene", "BtnToWorld2", 480, false}, Case{"MapScene", "BtnToWorld2", 501, true},
                 Case{"MapScene_World2", "BtnToWorld1", 600, true}, Case{"MapScene_World2", "BtnToWorld3", 999, false},
                 Case{"MapScene_World3", "BtnToWorld4", 1501, true}, Case{"MapScene_World4", "BtnToWorld5", 1800, false},
                 Case{"MapScene_World5", "BtnToWorld4", 2100, true}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.gate);
    storeProgress(c.frontier);
    world.loadSceneNow(c.scene);
    seconds(1.9f);
    eng::SceneObject& g = gate(world, c.gate);
    // The target world is the last character of the gate's name. The current world is character 14
    // of the scene name, the digit in "MapScene_World2"; plain "MapScene" has no such character,
    // so world 1 is given by hand. BtnToWorld3 in MapScene_World2 gives 3 > 2, a way forward.
    bool forward = std::string(c.gate).back() - '0' > (c.scene == std::string("MapScene") ? 1 : c.scene[14] - '0');
    EXPECT_EQ(usable(g), !forward) << "before the check: as the scene sets it";
    seconds(0.2f);
    EXPECT_EQ(usable(g), c.usable);
    EXPECT_EQ(g.getComponent<eng::SpriteRenderer>()->color, c.usable ? eng::Color::white() : eng::Color::black());
  }
}

// A forward gate leads to the first level of the next world and a back gate to the last level of
// the previous one, as 501 and 500 in the first two rows. These frontiers lie outside the world
// being opened, so the frontier does not replace that level.
TEST_F(SwitchTest, TappingAGateOpensTheMapItNames) {
  struct Case {
    const char* scene;
    const char* gate;
    int frontier;
    const char* logText;
    int level;
    Move status;
    const char* next;
  };
  const Case cases[] = {
      {"MapScene", "BtnToWorld2", 1200, "_____Go Switch World 1", 501, Move::MOVE_FROME_MAP_SWITCH_NEXT, "MapScene_World2"},
      {"MapScene_World2", "BtnToWorld1", 1200, "_____Go Switch World 2", 500, Move::MOVE_FROME_MAP_SWITCH_PER, "MapScene"},
      {"MapScene_World2", "BtnToWorld3", 1600, "_____Go Switch World 3", 1001, Move::MOVE_FROME_MAP_SWITCH_NEXT, "MapScene_World3"},
      {"MapScene_World3", "BtnToWorld2", 1600, "_____Go Switch World 4", 1000, Move::MOVE_FROME_MAP_SWITCH_PER, "MapScene_World2"},
      {"MapScene_World3", "BtnToWorld4", 2100, "_____Go Switch World 5", 1501, Move::MOVE_FROME_MAP_SWITCH_NEXT, "MapScene_World4"},
      {"MapScene_World4", "BtnToWorld3", 2100, "_____Go Switch World 6", 1500, Move::MOVE_FROME_MAP_SWITCH_PER, "MapScene_World3"},
      {"MapScene_World4", "BtnToWorld5", -2100, "_____Go Switch World 7", 2001, Move::MOVE_FROME_MAP_SWITCH_NEXT, "MapScene_World5"},
      {"MapScene_World5", "BtnToWorld4", 2100, "_____Go Switch World 8", 2000, Move::MOVE_FROME_MAP_SWITCH_PER, "MapScene_World4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.gate);
    // A negative frontier is a mark and not a level: its absolute value is stored, and the sign is
    // looked at again after the unlock check.
    storeProgress(std::abs(c.frontier));
    // Starts from a status that no row expects, so a value left by the previous case cannot
    // satisfy the check after the tap.
    CameraMovement::pStatusMoveFrom = Move::MOVE_FROM_HOME;
    // This first load serves to read the gate's height. The height has to be in the prefs before
    // openMap, which then shows the map with the gate in view.
    world.loadSceneNow(c.scene);
    frame();
    eng::SceneObject& g = gate(world, c.gate);
    lookAt(g.position().y);
    openMap(c.scene);
    if (popUpOpen()) pressButton("BtnClose");
    seconds(2.5f);  // the unlock check
    // A frontier that opens world 5 also lies in world 5, and then the map would open at it.
    // Moving the current level to 300 after the unlock check leaves the gate on but makes the "in
    // next world" test false, so level 2001 is chosen.
    if (c.frontier < 0) DataLoader::m_iCurrentLevel = 300;  // world 5 is open, yet the frontier is elsewhere
    // Drops the lines written while the map opened, so the two log checks below can match just
    // what the tap wrote.
    log.clear();
    tapWorld(gate(world, c.gate).position());
    EXPECT_TRUE(log.contains(c.logText));
    EXPECT_TRUE(log.contains("DataLoader.Data.isCurrentLevelInNextWorld(): False"));
    EXPECT_EQ(eng::prefs().getInt(DataLoader::KEY_LASTLEVEL, 0), c.level);
    EXPECT_FLOAT_EQ(eng::prefs().getFloat(DataLoader::KEY_LASTPOS, 0), placeOf(c.level).y);
    EXPECT_FLOAT_EQ(eng::prefs().getFloat(DataLoader::KEY_LASTPOSX, 0), placeOf(c.level).x);
    EXPECT_EQ(DataLoader::m_iLastLevelOffline, c.level);
    EXPECT_EQ(CameraMovement::pStatusMoveFrom, c.status);
    EXPECT_EQ(world.sceneName(), c.next);
    // The tap has saved a last level and a position. They are wiped here so that the next row
    // starts without them.
    eng::prefs().deleteAll();
  }
}

// Level 650 lies within world 2, 501 to 1000, so the saved level is 650 and not the world's first
// level, 501. The new map then opens that level's pop-up and puts the camera at its height.
TEST_F(SwitchTest, WithTheFrontierInTheWorldAheadTheNextMapOpensAtIt) {
  storeProgress(650);
  world.loadSceneNow("MapScene");
  frame();
  lookAt(gate(world, "BtnToWorld2").position().y);
  openMap();
  if (popUpOpen()) pressButton("BtnClose");
  seconds(2.5f);
  tapWorld(gate(world, "BtnToWorld2").position());
  EXPECT_TRUE(log.contains("DataLoader.Data.isCurrentLevelInNextWorld(): True"));
  EXPECT_EQ(world.sceneName(), "MapScene_World2");
  EXPECT_EQ(eng::prefs().getInt(DataLoader::KEY_LASTLEVEL, 0), 650);
  EXPECT_EQ(DataLoader::m_iLastLevelOffline, 650);
  // A fatal check, because popUpLevel below has a meaning only once a pop-up is open.
  ASSERT_TRUE(stepUntil([] { return popUpOpen(); }, 5));
  EXPECT_EQ(popUpLevel(), 650);
  EXPECT_NEAR(camera().object().position().y, placeOf(650).y, 1e-2f) << "looking at it";
}

// A press that turns into a drag must not count as a tap: the scene stays, and the gate returns to
// exactly its rest scale.
TEST_F(SwitchTest, AGatePressedAndThenDraggedDoesNothing) {
  storeProgress(1200);
  world.loadSceneNow("MapScene_World2");
  frame();
  lookAt(gate(world, "BtnToWorld1").position().y + 2);
  openMap("MapScene_World2");
  if (popUpOpen()) pressButton("BtnClose");
  seconds(2.5f);
  eng::SceneObject& back = gate(world, "BtnToWorld1");
  pressAndDrag(back.position(), -100);
  frame();
  EXPECT_EQ(world.sceneName(), "MapScene_World2");
  EXPECT_EQ(back.localScale.x, SwitchWorldManager::kRestScale);
  // Each gate can name its target scene without having been tapped. World 1 is "MapScene" with no
  // number, unlike the others.
  EXPECT_EQ(back.getComponent<SwitchWorldManager>()->getWorldNameClickButton(), "MapScene");
  EXPECT_EQ(gate(world, "BtnToWorld3").getComponent<SwitchWorldManager>()->getWorldNameClickButton(),
            "MapScene_World3");
}

// At the top of worlds 1 to 4 the way forward is in view with its name under it, above the last level,
// and locked it wears its padlock until its world is reached.
TEST_F(SwitchTest, TheWayForwardStandsInTheTopViewAndShowsWhetherItIsLocked) {
  struct Case {
    const char* scene;
    const char* gate;
    int frontier;
  };
  // The second case is the unlocked one: 1001 is one past the last level of world 2. The other
  // three frontiers stay within or below the world shown, so their gates keep the padlock.
  for (Case c : {Case{"MapScene", "BtnToWorld2", 40}, Case{"MapScene_World2", "BtnToWorld3", 1001},
                 Case{"MapScene_World3", "BtnToWorld4", 1200}, Case{"MapScene_World4", "BtnToWorld5", 1600}}) {
    storeProgress(c.frontier);
    openMap(c.scene);
    if (popUpOpen()) pressButton("BtnClose");
    seconds(2.2f);  // the unlock check
    camera().SetTopCamera();
    frames(2);
    eng::SceneObject& g = gate(world, c.gate);
    // The children are taken by position: 1 is the name and 2, further down, the padlock. A change
    // in the order in which the scene builds them breaks this test.
    for (const eng::SceneObject* o : {&g, g.child(1)}) {  // the gate, its name
      float y = eng::worldToDesign(world, o->position()).y;
      // Design heights grow upwards, so the two checks keep the centre of each object more than 20
      // units inside the top and bottom edges of the view.
      EXPECT_LT(y, MapFocus::kViewTop - 20) << c.scene << " " << o->name();
      EXPECT_GT(y, MapFocus::kViewBottom + 20) << c.scene << " " << o->name();
    }
    // World numbers count from 1 and kMapWorlds from 0. For MapScene_World2 this reads entry 1,
    // whose last level is 1000, and the gate must stand higher than that level.
    EXPECT_GT(g.position().y, placeOf(kMapWorlds[size_t(mapWorldOf(c.scene)->number - 1)].lastLevel).y);
    eng::SceneObject* padlock = g.child(2);
    ASSERT_NE(padlock, nullptr);
    EXPECT_EQ(padlock->name(), "Padlock");
    EXPECT_EQ(padlock->activeSelf(), !usable(g)) << c.scene;
    EXPECT_EQ(usable(g), c.frontier > mapWorldOf(c.scene)->lastLevel) << c.scene;
  }
}

}  // namespace
