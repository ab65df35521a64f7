// The level-skip path's record update.
#include "board/GribManager.h"
#include "engine/log.h"

void GribManager::saveSkippedLevel() {
  eng::Log::warning("The level records are not written: the records store is not available yet");
}
