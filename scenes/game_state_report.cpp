#include "scenes/game_state_report.h"

#include <string_view>

#include "common/RunState.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/MapWorld.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"

namespace scenes {
namespace {

const char* stateName(int state) {
  switch (state) {
    case Timer::PLAYING:
      return "PLAYING";
    case Timer::PAUSE:
      return "PAUSE";
    case Timer::WIN:
      return "WIN";
    case Timer::LOST:
      return "LOST";
    default:
      return "UNKNOWN";
  }
}

// The stars of the level's saved record (the win panel saves it), else those of the level being played.
int recordStars() {
  int level = PLayerInfo::MapPlayer.Level;
  if (level >= 1 && size_t(level) <= DataLoader::MyData.size()) return DataLoader::MyData[size_t(level - 1)].Stars;
  return PLayerInfo::MapPlayer.Stars;
}

bool shown(const eng::Ref<eng::SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

const char* panelShown(const Timer* timer) {
  if (!timer) return "none";
  if (shown(timer->WinUI)) return "win";
  if (shown(timer->LoseUI)) return "lose";
  return "none";
}

// The highest open level without stars in the saved records, as the next map visit finds it; 0 before any.
int frontier() {
  int found = 0;
  for (const Player& p : DataLoader::MyData)
    if (!p.Locked && p.Stars == 0) found = p.Level;
  return found;
}

// A world map: its world, the level buttons made so far, where the marker stands and the pop-up open.
nlohmann::json mapState(const MapWorld& w) {
  nlohmann::json map = {{"world", w.number}, {"buttons", 0}, {"marker", nullptr}, {"popup", nullptr}};
  if (const DataLoader* loader = DataLoader::Data.get()) {
    map["buttons"] = loader->buttonsDrawn();
    if (int on = loader->markerLevel()) map["marker"] = on;
  }
  if (const CameraMovement* camera = CameraMovement::mcamera.get(); camera && camera->popUpLevel())
    map["popup"] = camera->popUpLevel();
  return map;
}

}  // namespace

void addGameState(eng::World& world, nlohmann::json& report) {
  if (!DataLoader::MyData.empty()) report["frontier"] = frontier();
  if (const MapWorld* w = mapWorldOf(world.sceneName())) report["map"] = mapState(*w);
  // "state": the game state of the play scene (PLAYING, PAUSE, WIN, LOST), "menu" in every other scene,
  // LEVEL_ERROR (with "error", the log line) when the level opened last could not be played.
  bool play = world.sceneName() == "PlayScene";
  report["state"] = "menu";
  if (!runState.levelError.empty()) {  // the level opened last could not be played; the scene was left
    report["state"] = "LEVEL_ERROR";
    report["error"] = runState.levelError;
    report["mode"] = isArcadeMode() ? "Arcade" : "Classic";
    report["level"] = PLayerInfo::MapPlayer.Level;
    return;
  }
  if (!play) return;
  const Timer* timer = Timer::timer.get();
  const GameController* controller = GameController::action.get();
  const char* panel = panelShown(timer);
  report["mode"] = isArcadeMode() ? "Arcade" : "Classic";
  report["level"] = PLayerInfo::MapPlayer.Level;
  report["score"] = PLayerInfo::Info ? PLayerInfo::Info->Score : 0;
  report["state"] = controller ? stateName(controller->GameState) : "UNKNOWN";
  report["timeLeft"] = timer ? timer->GameTime : 0.f;
  report["panel"] = panel;
  if (std::string_view(panel) == "win") report["stars"] = recordStars();
}

}  // namespace scenes
