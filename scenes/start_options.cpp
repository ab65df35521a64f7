#include "scenes/start_options.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "flow/PLayerInfo.h"

namespace scenes {
namespace {

// The selection the menus would hand over: Arcade level n, or Classic level n with the stored best.
void selectLevel(const StartOptions& o) {
  Player p;
  if (o.level) {
    p.Level = *o.level;
    p.Name = std::to_string(*o.level);
    PLayerInfo::MODE = 1;
  } else {
    p.Level = *o.classic;
    p.HightScore = eng::prefs().getInt(PLayerInfo::KEY_CLASSIC_HISCORE, 0);
    PLayerInfo::MODE = 0;
  }
  PLayerInfo::MapPlayer = p;
}

}  // namespace

bool startGame(eng::World& world, const std::string& firstScene, const StartOptions& options) {
  std::string scene = firstScene;
  if (options.level || options.classic) {
    selectLevel(options);
    scene = "PlayScene";
  }
  if (!world.hasScene(scene)) {
    eng::Log::error(eng::format("There is no scene called \"{}\"", scene));
    return false;
  }
  world.loadSceneNow(scene);
  return true;
}

void afterFrame(eng::World& world, const StartOptions& options, long& checks, std::string& firstFailure) {
  (void)world;
  (void)options;
  (void)checks;
  (void)firstFailure;
}

}  // namespace scenes
