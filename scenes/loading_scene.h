#pragma once
#include "engine/world.h"

namespace scenes {
// The first scene: splash, fades and the loading bar.
void buildLoadingScene(eng::World& world);
inline constexpr const char* kLoadingScene = "LoadingScene";
}  // namespace scenes
