#pragma once
// A headless play scene for the level clock: the surviving services, the play controller, the jewel spawner
// (empty unless a test places jewels), the effect spawner and the real HUD, as the play scene wires them.
// The board itself is not built; openPlay() does what the controller does once it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "scenes/play_hud.h"

class GameController;
class JewelObj;
class JewelSpawner;
class EffectSpawner;
class Timer;

class PlayFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  PlayFixture();
  ~PlayFixture() override;

  // Sets the selection and loads "PlayScene" (Arcade when mode is 1).
  void loadPlay(int mode, int level);
  // Play opens: the clock is started, the state is PLAYING and the board is unblocked.
  void openPlay();

  void frame(float dt = kFrame);
  void frames(int n);
  void runFor(float seconds);
  void pressBack();

  Timer& timer();
  GameController& controller();
  JewelSpawner& spawner();
  int score() const;
  int state();
  bool shown(const eng::Ref<eng::SceneObject>& object) const;
  // A jewel standing at (x, y) in both jewel grids.
  JewelObj& placeJewel(int x, int y, int type, int power);
  // Interstitial requests logged since the capture began, by placement name.
  int interstitials(const std::string& placement) const;
  int clicks() const;  // click sounds played

  eng::LogCapture log;  // outlives the world, whose teardown may still log
  eng::World world;
  eng::Input input;
  PlayHud hud;
  std::vector<std::string> loads;  // every scene built, in order
};
