/*
 * Loads SDL_image at run time, resolves the functions needed from it and starts its PNG and JPEG
 * codecs; sdlImage() does so once and hands out the kept result.
 */
#include "engine/sdl_image_library.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/shared_library.h"

namespace eng {
namespace {

constexpr const char* kPackageHint = "install the Debian package libsdl2-image-2.0-0";
constexpr int kJpeg = 0x1, kPng = 0x2;  // IMG_INIT_JPG, IMG_INIT_PNG

}  // namespace

std::optional<SdlImageApi> loadSdlImage(const std::string& file) {
  std::string why;
  void* library = openSharedLibrary(file, why);
  if (!library) {
    Log::error(eng::format("Pictures cannot be decoded or saved: {} could not be loaded ({}); {}", file, why,
                           kPackageHint));
    return std::nullopt;
  }
  SdlImageApi api;
  SymbolResolver resolver(library);
  resolver.resolve(api.init, "IMG_Init");
  resolver.resolve(api.loadRw, "IMG_Load_RW");
  resolver.resolve(api.savePng, "IMG_SavePNG");
  if (!resolver.complete()) {
    Log::error(eng::format("Pictures cannot be decoded or saved: {} has no {} ({}); {}", file, resolver.missing(),
                           resolver.why(), kPackageHint));
    // Closed only on failure. On success the library stays open, because the returned function
    // pointers lead into it.
    closeSharedLibrary(library);
    return std::nullopt;
  }
  api.init(kPng | kJpeg);  // a codec that does not come up only fails the pictures of its kind
  return api;
}

const SdlImageApi* sdlImage() {
  // C++ initialises this static once even if several threads arrive together, and the pointer
  // returned below stays valid until the program's statics are destroyed.
  static const std::optional<SdlImageApi> api = loadSdlImage(kSdlImageLibraryFile);
  return api ? &*api : nullptr;
}

}  // namespace eng
