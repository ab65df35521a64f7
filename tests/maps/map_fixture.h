#pragma once
// A headless world with every scene of the game and the UI's input, for the world maps: open a map, wait for
// its buttons, press what a player presses (level buttons, gates, the pop-up's buttons) where the player would.
#include <string>
#include <string_view>

#include "engine/math.h"
#include "tests/support/game_test.h"

class CameraMovement;
class DataLoader;

class MapSceneTest : public testsupport::GameTest {
 public:
  MapSceneTest();

  // Loads the scene and steps until its buttons react or a pop-up is open (the marker has found its place);
  // the test fails if that does not happen in time.
  void openMap(std::string_view scene = "MapScene");
  // Records as saved: level n open with `stars` for every n < `frontier`, `frontier` open and empty, the rest
  // locked. The first-run default is not written over them.
  static void storeProgress(int frontier, int stars = 2);

  static CameraMovement& camera();
  static DataLoader& loader();
  static eng::SceneObject* button(int level);
  static bool popUpOpen();
  static int popUpLevel();
  static std::string popUpText(size_t child);

  // A press and release of what stands at a world point, each in a frame of its own.
  void tapWorld(eng::Vec3 at);
  void tapLevel(int level);
  // A press on the object, then a drag of the map by `designUnits` (+ downwards), then the release.
  void pressAndDrag(eng::Vec3 at, float designUnits);
  // Presses the canvas button of that name; the test fails when there is none.
  void pressButton(std::string_view name);
  void pressBack();
};
