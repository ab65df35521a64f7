#include "scenes/start_options.h"

#include "common/RunState.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "play/AutoPlayer.h"
#include "play/BoardInvariant.h"
#include "scenes/map_art.h"

namespace scenes {
namespace {

constexpr float kResultsWatchSeconds = 1.5f;  // the panel's own start (stars, record) runs first

// The selection the menus would hand over: Arcade level n, or Classic level n with the stored best.
void selectLevel(const StartOptions& o) {
  Player p;
  if (o.level) {
    p.Level = *o.level;
    p.Name = std::to_string(*o.level);
    DataLoader::LoadRecords();  // as a map visit would, so that the level's result has its record
    if (p.Level >= 1 && size_t(p.Level) <= DataLoader::MyData.size()) p = DataLoader::MyData[size_t(p.Level - 1)];
    if (p.Locked)
      eng::Log::info(eng::format("Level {} is locked; opened from the command line all the same", p.Level));
    PLayerInfo::MODE = MODE_ARCADE;
  } else {
    p.Level = *o.classic;
    p.HightScore = eng::prefs().getInt(PLayerInfo::KEY_CLASSIC_HISCORE, 0);
    PLayerInfo::MODE = MODE_CLASSIC;
  }
  PLayerInfo::MapPlayer = p;
}

// The bot joins every play scene (a Classic level-up loads a new one). A run that began at a level is over once
// the results panel has been up for a moment; one that began at the home screen goes on through the maps.
void driveAutoPlayer(eng::World& world, bool oneLevel) {
  AutoPlayer* bot = AutoPlayer::bot.get();
  if (!bot) bot = &world.createObject("AutoPlayer").addComponent<AutoPlayer>();
  if (oneLevel && bot->secondsAtResults() >= kResultsWatchSeconds) world.requestQuit();
}

}  // namespace

bool startGame(eng::World& world, const std::string& firstScene, const StartOptions& options) {
  mapart::setMadeAhead(options.window);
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

const std::string& levelError() { return runState.levelError; }

void afterFrame(eng::World& world, const StartOptions& options, long& checks, std::string& firstFailure) {
  if (options.endOnLevelError && !levelError().empty()) world.requestQuit();
  bool playing = world.sceneName() == "PlayScene";
  if (playing && (options.autoplay || options.checkInvariants)) {
    ++checks;
    if (std::optional<std::string> broken = checkBoardInvariant(); broken && firstFailure.empty())
      firstFailure = eng::format("frame {}: {}", world.time().frame, *broken);
  }
  if (options.autoplay && playing) driveAutoPlayer(world, options.level || options.classic);
}

}  // namespace scenes
