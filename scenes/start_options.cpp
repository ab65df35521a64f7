#include "scenes/start_options.h"

#include "engine/format.h"
#include "engine/log.h"

namespace scenes {

bool startGame(eng::World& world, const std::string& firstScene, const StartOptions& options) {
  (void)options;
  if (!world.hasScene(firstScene)) {
    eng::Log::error(eng::format("There is no scene called \"{}\"", firstScene));
    return false;
  }
  world.loadSceneNow(firstScene);
  return true;
}

void afterFrame(eng::World& world, const StartOptions& options, long& checks, std::string& firstFailure) {
  (void)world;
  (void)options;
  (void)checks;
  (void)firstFailure;
}

}  // namespace scenes
