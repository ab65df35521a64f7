#pragma once
#include "engine/world.h"

namespace scenes {
// Registers every scene of the game with the world.
void registerScenes(eng::World& world);
}  // namespace scenes
