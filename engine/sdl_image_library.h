#pragma once
// The two SDL_image functions the game uses, found at run time: decoding a downloaded picture and saving a
// screenshot are rare, and the codecs behind the library (PNG, JPEG, TIFF, WebP, AVIF, JPEG XL) should cost
// nothing until then.
#include <SDL.h>

#include <optional>
#include <string>

namespace eng {

inline constexpr const char* kSdlImageLibraryFile = "libSDL2_image-2.0.so.0";

struct SdlImageApi {
  int (*init)(int flags) = nullptr;
  SDL_Surface* (*loadRw)(SDL_RWops* source, int freeSource) = nullptr;
  int (*savePng)(SDL_Surface* surface, const char* file) = nullptr;
};

// Loaded on the first call and kept, with the PNG and JPEG codecs set up: decoding on another thread later
// only reads that state, so make the first call on the main thread. Null, with one error line naming the file and the Debian package, when
// it cannot be used; that is remembered, not tried again.
const SdlImageApi* sdlImage();

// The loading itself, from any file (tests give it one that is missing or is not SDL_image).
std::optional<SdlImageApi> loadSdlImage(const std::string& file);

}  // namespace eng
