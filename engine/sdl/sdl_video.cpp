/*
 * Opens the window and picks its renderer. open() asks softwareRequested() first; unless that says
 * yes it tries openAccelerated(), and if this fails or turns out to draw on the CPU, it closes the
 * window and starts again in openSoftware(). Afterwards the class converts window coordinates to
 * drawable pixels and switches full screen, remembering the windowed size across the switch. The
 * size functions use the window and renderer unchecked, so they need a successful open().
 */
#include "engine/sdl/sdl_video.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/format.h"
#include "engine/log.h"

namespace eng::sdl {
namespace {

// The whole value must match, case included, and an unset variable matches nothing.
bool envIs(const char* name, std::string_view value) {
  const char* v = std::getenv(name);
  return v && value == v;
}

// No render node and no card: nothing but the CPU would draw.
bool hasGpuDevice() {
  std::error_code ec;
  // With the error code passed in, a missing directory gives an empty loop instead of an
  // exception, and the answer is then false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

// The order sets the precedence: a software choice or BM_SOFTWARE_RENDER=1 beats the Accelerated
// option, which in turn beats the driver variables and the device check.
bool softwareRequested(const SdlOptions& o) {
  if (o.renderer == SdlOptions::Renderer::Software || envIs("BM_SOFTWARE_RENDER", "1")) return true;
  if (o.renderer == SdlOptions::Renderer::Accelerated) return false;
  if (envIs("LIBGL_ALWAYS_SOFTWARE", "1") || envIs("SDL_VIDEODRIVER", "dummy") ||
      envIs("SDL_VIDEODRIVER", "offscreen"))
    return true;
  return !hasGpuDevice();
}

// The OpenGL renderer running on one of Mesa's CPU rasterizers.
bool onCpuRasterizer(const std::string& rendererName) {
  // The prefix test also lets "opengles2" through. Other renderers have no OpenGL context to ask.
  if (rendererName.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up through SDL, so the program need not link to OpenGL itself. The call needs a current
  // context, so this can run only after the renderer has been created.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const char* gl = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!gl) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(gl, cpu)) return true;
  return false;
}

// The size asked for, on the screen the window opens on (a remembered size may be from a bigger one).
WindowPlacement fittedPlacement(const SdlOptions& o) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  const WindowPlacement asked{o.width, o.height, o.fullscreen};
  return fitToScreen(asked, {480, 800, false}, usable.w, usable.h);
}

}  // namespace

bool Video::createWindow(const SdlOptions& o, Uint32 extraFlags) {
  const WindowPlacement place = fittedPlacement(o);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, place.width,
                                 place.height, flags));
  if (!window_) {
    Log::error(eng::format("Could not open a window: {}", SDL_GetError()));
    return false;
  }
  // Stored even when the window opens full screen, so that placement() has a windowed size to
  // report.
  windowedWidth_ = place.width;
  windowedHeight_ = place.height;
  setIcon(o.icon);
  return true;
}

void Video::setIcon(const Image& icon) {
  if (icon.empty()) return;
  // ARGB8888 is a native-endian 0xAARRGGBB word, the layout of Image; SDL copies the pixels.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (surface) SDL_SetWindowIcon(window_.get(), surface.get());
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
// modes.
bool Video::isFullscreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

void Video::toggleFullscreen() {
  if (!window_) return;
  const bool leaving = isFullscreen();
  // Read before the switch: once full screen, the window would report the screen's size and the
  // windowed one would be lost.
  if (!leaving) SDL_GetWindowSize(window_.get(), &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_.get(), leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::warning(eng::format("Could not {} full screen: {}", leaving ? "leave" : "enter", SDL_GetError()));
}

// While full screen, or without a window, the remembered size is reported; otherwise the window's
// current one, which the user may have changed by dragging.
WindowPlacement Video::placement() const {
  WindowPlacement p{windowedWidth_, windowedHeight_, window_ && isFullscreen()};
  if (window_ && !p.fullscreen) SDL_GetWindowSize(window_.get(), &p.width, &p.height);
  return p;
}



bool Video::openSoftware(const SdlOptions& o) {
  // Straight into the window's framebuffer (X shared memory), without an OpenGL context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL reads this hint when the renderer is created, so it has to be set before that.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (!createWindow(o, 0)) return false;
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    Log::error(eng::format("Could not create the software renderer: {}", SDL_GetError()));
    return false;
  }
  software_ = true;
  vsync_ = false;
  return true;
}

bool Video::openAccelerated(const SdlOptions& o) {
  if (!createWindow(o, 0)) return false;
  Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
  if (!renderer_) {
    Log::info(eng::format("No accelerated renderer ({}); using the software renderer", SDL_GetError()));
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  std::string name = info.name ? info.name : "";
  // An explicit Accelerated choice keeps even a CPU rasterizer. In the other case the renderer
  // already exists when false is returned, and open() relies on close() to remove it.
  if ((info.flags & SDL_RENDERER_SOFTWARE) == 0 && onCpuRasterizer(name) &&
      o.renderer != SdlOptions::Renderer::Accelerated) {
    Log::info("OpenGL runs on the CPU here; using the software renderer instead");
    return false;
  }
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Taken from what the renderer reports, since vsync may be asked for and not granted.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return true;
}

void Video::close() {
  // The renderer draws into the window, so it has to go first.
  renderer_.reset();
  window_.reset();
}

bool Video::open(const SdlOptions& o) {
  // SDL reads this hint as each texture is created, so it is set before there are any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering for scaled sprites
  bool ok = false;
  if (!softwareRequested(o)) {
    ok = openAccelerated(o);
    if (!ok) close();
  }
  if (!ok) ok = openSoftware(o);
  if (!ok) {
    close();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  name_ = info.name ? info.name : "?";
  // Lets fills and lines honour their alpha; textures carry a blend mode of their own.
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  Log::debug(eng::format("Renderer: {}{}", name_, vsync_ ? " with vsync" : ""));
  return true;
}

Vec2 Video::outputSize() const {
  int w = 0, h = 0;
  // The window size stands in when the renderer cannot tell; the two differ only on high-DPI
  // screens.
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) SDL_GetWindowSize(window_.get(), &w, &h);
  return {float(w), float(h)};
}

// Scales by the ratio of the two sizes: with a window 800 wide and an output of 1600, x = 100
// becomes 200. A window of zero size uses a factor of 1 to avoid dividing by zero.
Vec2 Video::toOutput(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  Vec2 out = outputSize();
  float sx = ww > 0 ? out.x / float(ww) : 1.f, sy = wh > 0 ? out.y / float(wh) : 1.f;
  return {float(x) * sx, float(y) * sy};
}

}  // namespace eng::sdl
