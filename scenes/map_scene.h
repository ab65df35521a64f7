#pragma once
// The five world maps: "MapScene" and "MapScene_World2" to "MapScene_World5".
namespace eng {
class World;
}

namespace scenes {
void registerMapScenes(eng::World& world);
void buildMapScene(eng::World& world, int worldNumber);
}  // namespace scenes
