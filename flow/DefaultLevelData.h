#pragma once
// The level records written on the first run: level 1 open, levels 2 to 2000 locked, each with the background
// of its place on the map. Levels beyond 2000 are not in it; loading gives them the defaults.
#include <string>

constexpr int DEFAULT_LEVEL_COUNT = 2000;

// The background number of a level of the default records (1 to 2000); 2, the loading default, elsewhere.
int defaultLevelBackground(int level);

// The saved text of the default records: 2000 records, 22001 characters.
std::string buildDefaultLevelData();
