#pragma once
// The play scene: camera, board layers, jewel / cell / border / effect templates and the board's
// components, all wired; the HUD and panels come from buildPlayHud.
#include "scenes/play_hud.h"

namespace eng {
class World;
}

// Registers "PlayScene" with the world.
void registerPlayScene(eng::World& world);
// Builds it into the world now; what the HUD holds comes back.
PlayHud buildPlayScene(eng::World& world);
