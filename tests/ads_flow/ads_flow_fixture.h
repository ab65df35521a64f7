#pragma once
// A headless run of the game's ad and analytics paths: the real home and play scenes (or GameConfig alone)
// over the local ad networks, with quick network settings, a device named "SM-X", app version "1.0" and the
// analytics hits written to a file of the test's own.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "tests/support/play_scene_test.h"

class GameConfig;
class Supporter;
class Timer;

namespace adsflow {

using testsupport::kFrame;

class AdsFlowTest : public testsupport::PlaySceneTest {
 protected:
  AdsFlowTest();
  ~AdsFlowTest() override;

  // GameConfig alone in the world, started (its banner, interstitial and video are on their way).
  GameConfig& startConfigOnly();
  // The real scenes. Arcade levels play a full board of plain cells; level 1 is avoided for its help panel.
  void loadHome();
  void loadPlay(uint8_t mode, int level) { loadLevel(testsupport::kFullBoard, mode, level); }
  // Steps until play has opened (board built, input unblocked); false if it never does.
  bool openPlay() { return stepUntil(playOpen, 3.f); }

  GameConfig& config();
  Timer& timer();
  Supporter& supporter();

  // The full-screen ads on screen now, by object name ("Interstitial", "RewardedVideo").
  bool overlayShown(const char* name) const;
  // Presses the overlay's close button, as a player (or the bot) would; false when it is not on screen.
  bool closeOverlay(const char* name);
  // Clicks the first active button of that name.
  void click(const char* name);
  bool shown(const char* objectName) const;

  std::vector<nlohmann::json> analyticsHits() const;
  int logCount(const std::string& needle) const { return log.count(needle); }

  std::string analyticsFile;
};

}  // namespace adsflow
