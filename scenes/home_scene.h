#pragma once
#include "engine/world.h"

namespace scenes {
// The home menu.
void buildHomeScene(eng::World& world);
}  // namespace scenes
