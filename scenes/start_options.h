#pragma once
// How a run begins: the first scene, or a level opened directly, and the per-frame checks of a run.
#include <optional>
#include <string>

#include "engine/world.h"

namespace scenes {

struct StartOptions {
  std::optional<int> level;    // Arcade level to open directly
  std::optional<int> classic;  // Classic level to open directly
  bool autoplay = false;
  bool checkInvariants = false;
  bool endOnLevelError = false;  // a run without a player (headless) ends when its level cannot be played
  bool window = false;           // pictures are shown: the maps make theirs ahead, off the frame
};

// Why the level opened last cannot be played (its log line), empty when it could be.
const std::string& levelError();

// Loads the first scene (or the level asked for). False when it does not exist.
bool startGame(eng::World& world, const std::string& firstScene, const StartOptions& options);
// Runs after every frame: the invariant check and the autoplay bot, when asked for; the end of the run when
// the level cannot be played and endOnLevelError is set.
void afterFrame(eng::World& world, const StartOptions& options, long& checks, std::string& firstFailure);

}  // namespace scenes
