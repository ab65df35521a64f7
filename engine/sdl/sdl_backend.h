#pragma once
// The window backend: an SDL2 window and renderer, SDL's audio fed by our own channel mixer, SDL_ttf text.
// A frame whose draw list, rounded to whole pixels, equals the last one is neither drawn nor presented, so a
// still screen costs almost nothing.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/image.h"

namespace eng {

struct SdlOptions {
  std::string title = "brightmoor";
  int width = 480, height = 800;  // the window's starting size, fitted to the screen; it can be resized
  bool fullscreen = false;        // start full screen (F11 switches)
  Image icon;                     // the window's icon; empty: the system's default
  std::string appId;              // the desktop's name for the program (X11 class, Wayland app id)
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  bool audio = true;  // false: no audio device is opened (the built-in silent device records plays)
  bool vsync = true;
  // Auto: the GPU when there is one; the software renderer without a GPU, under a CPU OpenGL rasterizer,
  // or when the environment sets BM_SOFTWARE_RENDER=1.
  enum class Renderer { Auto, Software, Accelerated };
  Renderer renderer = Renderer::Auto;
  size_t textCacheEntries = 256;  // rendered strings kept as textures, least recently used dropped first
  bool hidden = false;            // no visible window (tests)
};

// Null, with one logged line, when no window can be opened (no display): the caller may run headless.
std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options = {});

}  // namespace eng
