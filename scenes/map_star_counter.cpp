/*
 * Waits until the loader has drawn a button, then writes the world's star total once and switches
 * itself off.
 */
#include "scenes/map_star_counter.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/ui.h"
#include "flow/DataLoader.h"

void MapStarCounter::update() {
  // The records are read before the first button is made.
  DataLoader* loader = DataLoader::Data.get();
  if (!loader || loader->buttonsDrawn() == 0) return;
  int stars = 0;
  // A level without a record adds no stars, yet still counts for three in the total.
  for (int level = firstLevel; level <= lastLevel; ++level)
    if (const Player* record = DataLoader::recordOfLevel(level)) stars += std::clamp(record->Stars, 0, 3);
  if (eng::UiText* t = text.get()) t->text = eng::format("{}/{}", stars, 3 * (lastLevel - firstLevel + 1));
  setEnabled(false);
}
