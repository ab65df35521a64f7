/*
 * Loads and saves the window placement as three integers, full screen being stored as 1 or 0.
 */
#include "app/window_memory.h"

#include "engine/prefs.h"

namespace app {

eng::WindowPlacement rememberedWindow(eng::Prefs& store, const eng::WindowPlacement& defaults) {
  return {store.getInt(KEY_WINDOW_WIDTH, defaults.width), store.getInt(KEY_WINDOW_HEIGHT, defaults.height),
          store.getInt(KEY_WINDOW_FULLSCREEN, defaults.fullscreen ? 1 : 0) != 0};
}

void rememberWindow(eng::Prefs& store, const eng::WindowPlacement& placement) {
  eng::Prefs::Group placementWrites(store);  // one sync to the disk for the three
  auto keep = [&](const char* key, int value) {
    // The fallback value + 1 differs from `value`, so getting it back leads to a write; 480 stored
    // and 480 given writes nothing.
    if (!store.has(key) || store.getInt(key, value + 1) != value) store.setInt(key, value);
  };
  keep(KEY_WINDOW_WIDTH, placement.width);
  keep(KEY_WINDOW_HEIGHT, placement.height);
  keep(KEY_WINDOW_FULLSCREEN, placement.fullscreen ? 1 : 0);
}

}  // namespace app
