#pragma once
// The window and its renderer. Without a GPU the software renderer draws straight into the window's
// framebuffer: Mesa's CPU OpenGL rasterizer would start a dozen threads and cost ten times the CPU and
// ~100 MB for the same picture.
#include <string>

#include "engine/math.h"
#include "engine/window_placement.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class Video {
 public:
  // False (with one logged line) when no window could be opened.
  bool open(const SdlOptions& options);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  bool software() const { return software_; }
  bool vsync() const { return vsync_; }
  const std::string& rendererName() const { return name_; }
  Vec2 outputSize() const;                 // drawable pixels
  Vec2 toOutput(int windowX, int windowY) const;  // window coordinates -> drawable pixels

  // Between the window and the whole screen (F11).
  void toggleFullscreen();
  bool isFullscreen() const;
  WindowPlacement placement() const;

 private:
  bool openSoftware(const SdlOptions& options);
  bool openAccelerated(const SdlOptions& options);
  bool createWindow(const SdlOptions& options, Uint32 extraFlags);
  void setIcon(const Image& icon);
  void close();

  WindowPtr window_;
  RendererPtr renderer_;  // declared after the window, so destroyed before it
  bool software_ = false;
  bool vsync_ = false;
  std::string name_;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // kept while full screen, for the next run
};

}  // namespace eng::sdl
