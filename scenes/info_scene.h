#pragma once
#include "engine/world.h"

namespace scenes {
// The information screen: about the game, help, rate, the publisher's apps and more games. Its back key
// does nothing; its back button goes home.
void buildInfoScene(eng::World& world);
}  // namespace scenes
