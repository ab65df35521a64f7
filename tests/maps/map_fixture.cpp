/*
 * Builds the world the map tests run in, writes progress in the saved format, and turns a test's
 * wish to press something into input at a screen point. Level buttons are found through the loader
 * and projected by the main camera, canvas buttons by name among what can be touched. Progress is
 * stored first, then a map opened, then things pressed.
 */
#include "map_fixture.h"

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/prefs.h"
#include "engine/touchables.h"
#include "engine/ui.h"
#include "engine/ui_system.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/MapPositionTable.h"
#include "flow/PlayerUtils.h"
#include "scenes/scene_registry.h"
#include "services/GameConfig.h"

MapSceneTest::MapSceneTest() {
  scenes::registerScenes(world);
  eng::UiSystem::install(world);
  world.setScreenSize({480, 800});
}

void MapSceneTest::openMap(std::string_view scene) {
  world.loadSceneNow(scene);
  frame();  // the map starts: what the last one left (its buttons reacting) no longer counts
  // An open pop-up keeps enableclick false, so waiting for that flag alone would run out the limit
  // of 10.
  bool settled = stepUntil([] { return DataLoader::enableclick || popUpOpen(); }, 10);
  ASSERT_TRUE(settled) << "the map never became touchable";
  frames(2);
}

// Each level adds four fields, locked flag first: storeProgress(2) begins
// "False,2,70000,0,False,0,0,0,True,0,0,0,". A frontier above LEVEL_MAX leaves every level won.
void MapSceneTest::storeProgress(int frontier, int stars) {
  std::string text;
  for (int level = 1; level <= GameConfig::LEVEL_MAX; ++level) {
    if (level < frontier) text += "False," + std::to_string(stars) + ",70000,0,";
    else if (level == frontier) text += "False,0,0,0,";
    else text += "True,0,0,0,";
  }
  eng::prefs().setString(PlayerUtils::KEY_DATA, text);
  eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
  eng::prefs().setString(DataLoader::KEY_FIRST_TIME_OPEN_GAME, "NO");
  // The map was last seen at the frontier, as a game that got there leaves it.
  eng::Vec2 at = MapPositionTable::load(GameConfig::LEVEL_MAX)[size_t(std::clamp(frontier, 1, 2500) - 1)];
  // The table counts from zero, so level 30 is entry 29; the clamp keeps a frontier such as 2501
  // on the last entry.
  eng::prefs().setFloat(DataLoader::KEY_LASTPOS, at.y);
  eng::prefs().setFloat(DataLoader::KEY_LASTPOSX, at.x);
}

// Neither this nor loader() checks for null, so a map must be loaded; button() and popUpOpen() may
// be asked before.
CameraMovement& MapSceneTest::camera() { return *CameraMovement::mcamera; }
DataLoader& MapSceneTest::loader() { return *DataLoader::Data; }
eng::SceneObject* MapSceneTest::button(int level) { return DataLoader::Data ? DataLoader::Data->buttonOfLevel(level) : nullptr; }

bool MapSceneTest::popUpOpen() {
  CameraMovement* c = CameraMovement::mcamera.get();
  return c && c->isPopup && c->PopUp && c->PopUp->activeInHierarchy();
}

int MapSceneTest::popUpLevel() { return popUpOpen() ? camera().map.Level : 0; }

std::string MapSceneTest::popUpText(size_t child) {
  eng::SceneObject* o = camera().PopUp ? camera().PopUp->child(child) : nullptr;
  auto* text = o ? o->getComponent<eng::UiText>() : nullptr;
  return text ? text->text : "";
}

// The screen point is taken once, so the release lands where the press did even if the camera
// moved between.
void MapSceneTest::tapWorld(eng::Vec3 at) {
  eng::Vec2 screen = world.mainCamera()->worldToScreen(at);
  input.press(screen);
  frame();
  input.release(screen);
  frame();
}

// Neither scrolls to the button nor checks its lock, so tests can tap a locked level and see
// nothing happen.
void MapSceneTest::tapLevel(int level) {
  eng::SceneObject* b = button(level);
  ASSERT_NE(b, nullptr) << "no button for level " << level;
  tapWorld(b->position());
}

void MapSceneTest::pressAndDrag(eng::Vec3 at, float designUnits) {
  eng::Vec2 screen = world.mainCamera()->worldToScreen(at);
  input.press(screen);
  frame();
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    // Each step is measured from the press point: 120 units make eight moves of 15, one a frame.
    input.moveTo(screen + eng::Vec2{0, designUnits * float(i) / steps});
    frame();
  }
  input.release();
  frame();
}

void MapSceneTest::pressButton(std::string_view name) {
  std::vector<eng::Touchable> all = eng::touchables(world);
  const eng::Touchable* t = eng::findTouchable(all, name);
  ASSERT_NE(t, nullptr) << "nothing called " << name << " takes a press";
  eng::Vec2 screen = eng::designToScreen(world, t->place);
  input.press(screen);
  input.release(screen);
  frame();
}

void MapSceneTest::pressBack() {
  input.keyPress(eng::Key::Back);
  frame();
}
