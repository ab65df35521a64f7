#pragma once
// The templates ("prefabs") of the board: cells with their overlay and layer clip, border and corner
// pieces, the ordinary, magic and star jewels with their feedback clips.
#include <array>

#include "engine/world.h"

namespace scenes {

eng::World::Template cellTemplate();
eng::World::Template borderSideTemplate(int side);
eng::World::Template cornerTemplate(int which);
eng::World::Template jewelTemplate();
eng::World::Template magicJewelTemplate();
eng::World::Template starTemplate();

}  // namespace scenes
