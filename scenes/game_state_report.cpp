#include "scenes/game_state_report.h"

#include "engine/world.h"

namespace scenes {

void addGameState(eng::World& world, nlohmann::json& report) {
  report["state"] = world.sceneName() == "PlayScene" ? "playing" : "menu";
}

}  // namespace scenes
