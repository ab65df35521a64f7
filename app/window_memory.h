#pragma once
// The window's size and full-screen state, kept in the preference store from one run to the next.
#include "engine/window_placement.h"

namespace eng {
class Prefs;
}

namespace app {

inline constexpr const char* KEY_WINDOW_WIDTH = "WINDOW_WIDTH";
inline constexpr const char* KEY_WINDOW_HEIGHT = "WINDOW_HEIGHT";
inline constexpr const char* KEY_WINDOW_FULLSCREEN = "WINDOW_FULLSCREEN";

// The placement the last run ended with; `defaults` (the settings' size) before the first one. The window
// fits it to the screen it opens on.
eng::WindowPlacement rememberedWindow(eng::Prefs& store, const eng::WindowPlacement& defaults);
// Writes only what changed.
void rememberWindow(eng::Prefs& store, const eng::WindowPlacement& placement);

}  // namespace app
