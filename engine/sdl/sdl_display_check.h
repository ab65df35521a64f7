#pragma once
// Without a display SDL does not fail: it falls back to a video driver that shows nothing ("offscreen",
// "dummy"), and the game would run in a window nobody can see.
#include <string_view>

namespace eng::sdl {

constexpr const char* kNoDisplayMessage = "no display found; run with --headless, or set DISPLAY";

// True when `chosen` (the driver SDL started) shows nothing although `requested` (SDL_VIDEODRIVER, maybe a
// comma-separated list, null when unset) did not ask for it.
bool fellBackToNoDisplay(std::string_view chosen, const char* requested);

// The same for the SDL video started in this process.
bool startedWithoutDisplay();

}  // namespace eng::sdl
