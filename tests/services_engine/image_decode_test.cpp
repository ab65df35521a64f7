#include "engine/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/sdl_image_library.h"

namespace {

// Pixels with distinct channels and alpha, so a swapped channel or lost alpha shows.
eng::Image samplePixels() {
  eng::Image image(3, 2);
  const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80123456, 0x00FFFFFF, 0xFFABCDEF};
  for (int i = 0; i < 6; ++i) image.at(i % 3, i / 3) = colours[i];
  return image;
}

std::string encodePng(const eng::Image& image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = image.at(x, y);
  std::string buffer(64 * 1024, '\0');
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
  buffer.resize(saved ? size_t(SDL_RWtell(out)) : 0);
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return buffer;
}

TEST(DecodeImage, PngComesBackPixelForPixel) {
  eng::Image original = samplePixels();
  std::string png = encodePng(original);
  ASSERT_FALSE(png.empty()) << IMG_GetError();
  ASSERT_EQ(png.substr(1, 3), "PNG");

  std::optional<eng::Image> decoded = eng::decodeImage(png);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(DecodeImage, BadBytesGiveNothingAndOneLine) {
  std::string png = encodePng(samplePixels());
  ASSERT_FALSE(png.empty());
  const std::string cases[] = {"", "definitely not an image", png.substr(0, png.size() / 2),
                               std::string(1000, '\0')};
  for (const std::string& bytes : cases) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::decodeImage(bytes).has_value()) << bytes.size() << " bytes";
    EXPECT_EQ(log.lines().size(), 1u) << bytes.size() << " bytes";
  }
}

}  // namespace

namespace {

// The picture library is found at run time: one that is missing, and one that is a library but not it,
// each give one error line naming the file and what to install, and no functions.
class PictureLibraryTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureLibraryTest, AnUnusableFileIsReportedOnce) {
  eng::LogCapture log;
  EXPECT_FALSE(eng::loadSdlImage(GetParam()).has_value());
  EXPECT_EQ(log.count(GetParam()), 1);
  EXPECT_EQ(log.count("libsdl2-image-2.0-0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, PictureLibraryTest, ::testing::Values("libSDL2_image-missing.so.0", "libm.so.6"),
                         [](const auto& info) { return info.index == 0 ? std::string("Missing") : "NotIt"; });

TEST(PictureLibrary, TheInstalledOneHasBothFunctions) {
  const eng::SdlImageApi* api = eng::sdlImage();
  ASSERT_NE(api, nullptr);
  EXPECT_NE(api->loadRw, nullptr);
  EXPECT_NE(api->savePng, nullptr);
}

}  // namespace
