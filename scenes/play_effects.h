#pragma once
// The templates of the play effects, in the order of EffectSpawner::EffectTemplates (entry 3 unused),
// and the crash effect of each ordinary kind 0..5.
#include <vector>

#include "engine/world.h"

namespace scenes {

std::vector<eng::World::Template> effectTemplates();
std::vector<eng::World::Template> crashTemplates();

}  // namespace scenes
