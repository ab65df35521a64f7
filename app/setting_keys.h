#pragma once
// Every setting the game reads, with the kind and range of its value.
#include <vector>

#include "engine/setting_spec.h"

namespace app {
std::vector<eng::SettingSpec> knownSettings();
}  // namespace app
