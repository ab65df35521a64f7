#include "engine/image_decode.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <fmt/format.h>
#include <memory>

#include "engine/log.h"
#include "engine/sdl_image_library.h"

namespace eng {
namespace {
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Image copyPixels(SDL_Surface& argb) {
  Image image(argb.w, argb.h);
  auto* rows = static_cast<const unsigned char*>(argb.pixels);
  for (int y = 0; y < argb.h; ++y)
    std::memcpy(&image.at(0, y), rows + size_t(y) * size_t(argb.pitch), size_t(argb.w) * sizeof(uint32_t));
  return image;
}
}  // namespace

std::optional<Image> decodeImage(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
    Log::warning(fmt::format("Image decode: cannot read {} bytes as an image", bytes.size()));
    return std::nullopt;
  }
  const SdlImageApi* images = sdlImage();
  if (!images) return std::nullopt;  // said once, when the library was looked for
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  Surface decoded(source ? images->loadRw(source, 1) : nullptr);
  // ARGB8888 is a native-endian 0xAARRGGBB word, the layout of Image.
  Surface argb(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  if (!argb || SDL_LockSurface(argb.get()) != 0) {
    Log::warning(fmt::format("Image decode: {} bytes are not a readable image ({})", bytes.size(), SDL_GetError()));
    return std::nullopt;
  }
  Image image = copyPixels(*argb);
  SDL_UnlockSurface(argb.get());
  return image;
}

}  // namespace eng
