#pragma once
// What the X server holds for an SDL window: its class and icon. Xlib's own macros stay in the .cpp.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace render_test {

struct X11WindowView {
  std::string windowClass;
  unsigned long iconWidth = 0, iconHeight = 0;
  unsigned long firstIconPixel = 0;  // 0xAARRGGBB
};

// Empty when the window is not an X11 one.
X11WindowView lookAtX11Window(SDL_Window* window);

// What the X server shows of the window, row by row, 0x00RRGGBB; empty when it cannot be read.
struct X11Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
X11Picture readX11Window(SDL_Window* window);

}  // namespace render_test
