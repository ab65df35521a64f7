#pragma once
// SDL events into the frame's Input: the left mouse button (touches arrive as mouse events) is the press,
// Escape (or the Android back key) is the back key, arrows, Space and Enter are keys, the wheel scrolls. F11 belongs to the window.
#include <functional>

#include "engine/input.h"
#include "engine/sdl/sdl_video.h"

namespace eng::sdl {

struct WindowEvents {
  bool quit = false;     // the window was closed
  bool resized = false;  // the drawable size changed
  bool exposed = false;  // the window must be drawn again although nothing changed
  bool toggleFullscreen = false;  // F11 was pressed
};

// Drains the event queue into `input`, in order (the caller has started the frame with nextFrame()). Events
// of no concern here (a gamepad's) go to `others`.
WindowEvents pumpEvents(const Video& video, Input& input, const std::function<void(const SDL_Event&)>& others = {});

}  // namespace eng::sdl
