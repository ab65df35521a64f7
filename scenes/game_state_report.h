#pragma once
// What a run report says about the game: the level, mode, state and score of the play scene, if open.
#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace scenes {
void addGameState(eng::World& world, nlohmann::json& report);
}  // namespace scenes
