// Draws the icon and the screenshot of every app of the cross-promotion list into the reference server's
// picture folder (server/pictures), as compressed PNG files.
//   promo_pictures OUT_DIR
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/promo_art.h"
#include "content/promo_motifs.h"
#include "engine/sdl_image_library.h"

namespace {

constexpr int kIconPixels = 144;
constexpr int kShotWidth = 480, kShotHeight = 240;

// Returns true only when the file was written. The image's pixels must be 32-bit values in SDL's
// ARGB8888 order, packed row after row without gaps, since they are copied unchanged.
bool savePng(const eng::SdlImageApi& images, const eng::Image& image, const std::filesystem::path& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  // Rows are copied one at a time because SDL may pad them: pitch is the surface's row length in
  // bytes and can exceed width * 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch, image.pixels.data() + size_t(y) * size_t(image.width),
                size_t(image.width) * 4);
  bool saved = images.savePng(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) std::fprintf(stderr, "could not write %s: %s\n", path.c_str(), SDL_GetError());
  return saved;
}

// "01" for the first app: the names the lists give.
std::string number(int app) {
  // App 0 gives "01", app 9 gives "10" and app 99 gives "100": two digits are the minimum, not a
  // limit.
  std::string text = std::to_string(app + 1);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: promo_pictures OUT_DIR\n");
    return 2;
  }
  const eng::SdlImageApi* images = eng::sdlImage();
  if (!images) return 1;
  std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out);
  for (int app = 0; app < content::kPromoArtCount; ++app) {
    // The || stops at the first failure, so a failed icon skips its own screenshot and the
    // remaining apps, while files already written stay.
    if (!savePng(*images, content::drawPromoIcon(app, kIconPixels), out / ("icon_" + number(app) + ".png")) ||
        !savePng(*images, content::drawPromoScreenshot(app, kShotWidth, kShotHeight), out / ("ss_" + number(app) + ".png")))
      return 1;
  }
  std::printf("%d icons and screenshots written to %s\n", content::kPromoArtCount, out.c_str());
  return 0;
}
