#pragma once
// Every setting the game reads, with the kind and range of its value.
#include <vector>

#include "engine/setting_rule.h"

namespace app {
std::vector<eng::SettingRule> knownSettings();
}  // namespace app
