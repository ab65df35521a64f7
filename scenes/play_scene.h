#pragma once
// The play scene: camera, board layers, jewel / cell / border / effect templates and the board's
// components, all wired; the HUD and panels come from buildPlayHud.
namespace eng {
class World;
}

// Registers "PlayScene" with the world.
void registerPlayScene(eng::World& world);
void buildPlayScene(eng::World& world);
