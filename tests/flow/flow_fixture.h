#pragma once
// The play scene for the level flow: the clock, the game state, the panels and the ways out, around an
// empty jewel layer (the board is left out; a test places the jewels it needs). Its ways out lead to
// stand-in map and home scenes that hold only the surviving services.
#include <string>

#include "tests/support/play_scene_test.h"

class GameController;
class JewelSpawner;
class Timer;

class FlowTest : public testsupport::PlaySceneTest {
 public:
  FlowTest();

  // The play scene on level `level` (mode 1 Arcade, 0 Classic), its first frame stepped.
  void loadPlay(uint8_t mode, int level) { loadPlayScene(mode, level); }
  void openPlay() { openPlayWithoutBoard(); }
  void pressBack();

  Timer& timer();
  GameController& controller();
  JewelSpawner& spawner();
  int state();
  bool shown(const eng::Ref<eng::SceneObject>& object) const;
  // Interstitial requests logged since the test began, by placement name.
  int interstitials(const std::string& placement) const;
  int clicks() const;  // click sounds played
};
