/*
 * Builds the play scene without its board and gives tests short ways to the live scene objects,
 * the back key and the logs. The accessors dereference static instances, so a play scene must be
 * loaded before they are called.
 */
#include "flow_fixture.h"

#include <algorithm>

#include "board/JewelSpawner.h"
#include "engine/audio.h"
#include "flow/Timer.h"
#include "play/GameController.h"

FlowTest::FlowTest() {
  // Nothing here looks at pixels: a small window keeps the HUD's pictures small and quick to draw.
  world.setScreenSize({96, 160});
  withBoard = false;
  for (const char* name : {"HomeScene", "MapScene", "MapScene_World2"}) standInScene(name);
}

void FlowTest::pressBack() {
  input.keyPress(eng::Key::Back);
  frame();
}

Timer& FlowTest::timer() { return *Timer::timer; }
GameController& FlowTest::controller() { return *GameController::action; }
JewelSpawner& FlowTest::spawner() { return *JewelSpawner::spawn; }
int FlowTest::state() { return controller().GameState; }

// A null reference counts as not shown, and so does an active object under an inactive parent.
bool FlowTest::shown(const eng::Ref<eng::SceneObject>& object) const { return object && object->activeInHierarchy(); }

int FlowTest::interstitials(const std::string& placement) const {
  return log.count("Interstitial requested at placement " + placement);
}

int FlowTest::clicks() const {
  const auto& played = eng::Audio::history();
  return int(std::count(played.begin(), played.end(), "Click"));
}
