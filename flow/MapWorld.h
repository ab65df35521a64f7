#pragma once
// The five world maps: the scene of each and the levels on it.
#include <array>
#include <string_view>

struct MapWorld {
  int number;  // 1 to 5
  const char* scene;
  int firstLevel;
  int lastLevel;
};

inline constexpr std::array<MapWorld, 5> kMapWorlds{{{1, "MapScene", 1, 500},
                                                     {2, "MapScene_World2", 501, 1000},
                                                     {3, "MapScene_World3", 1001, 1500},
                                                     {4, "MapScene_World4", 1501, 2000},
                                                     {5, "MapScene_World5", 2001, 2500}}};

// The world whose map scene has this name, or null.
inline const MapWorld* mapWorldOf(std::string_view scene) {
  for (const MapWorld& w : kMapWorlds)
    if (scene == w.scene) return &w;
  return nullptr;
}

// The world of a level (1 to 2500), or null.
inline const MapWorld* mapWorldOfLevel(int level) {
  for (const MapWorld& w : kMapWorlds)
    if (level >= w.firstLevel && level <= w.lastLevel) return &w;
  return nullptr;
}
