#include "engine/png_save.h"

#include <SDL.h>

#include <fmt/format.h>
#include <memory>

#include "engine/log.h"
#include "engine/sdl_image_library.h"

namespace eng {

bool savePng(const Image& image, const std::string& path) {
  if (image.empty()) {
    Log::error(fmt::format("{} not saved: the picture is empty", path));
    return false;
  }
  const SdlImageApi* images = sdlImage();
  if (!images) return false;  // said once, when the library was looked for
  // ARGB8888 is a native-endian 0xAARRGGBB word, the layout of Image; SDL only reads the pixels here.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_ARGB8888),
      &SDL_FreeSurface);
  if (!surface || images->savePng(surface.get(), path.c_str()) != 0) {
    Log::error(fmt::format("{} not saved: {}", path, SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace eng
