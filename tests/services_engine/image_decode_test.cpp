#include "engine/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/image_decode_worker.h"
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

enum class Format { Png, Jpeg };

std::string encode(const eng::Image& image, Format format = Format::Png) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = image.at(x, y);
  std::string buffer(256 * 1024, '\0');
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  bool saved = (format == Format::Png ? IMG_SavePNG_RW(surface, out, 0) : IMG_SaveJPG_RW(surface, out, 0, 90)) == 0;
  buffer.resize(saved ? size_t(SDL_RWtell(out)) : 0);
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return buffer;
}

std::string encodePng(const eng::Image& image) { return encode(image, Format::Png); }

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

namespace {

std::string pngHeaderOnly(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xFF);
  return png + std::string(64, 'x');
}

TEST(ImageSize, IsReadFromPngAndJpegHeaders) {
  eng::Image wide(37, 11);
  std::string png = encode(wide, Format::Png), jpeg = encode(wide, Format::Jpeg);
  ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
  EXPECT_EQ(eng::readImageSize(png), (eng::ImageSize{37, 11}));
  EXPECT_EQ(eng::readImageSize(jpeg), (eng::ImageSize{37, 11}));
  EXPECT_EQ(eng::readImageSize(pngHeaderOnly(50000, 40000)), (eng::ImageSize{50000, 40000}));
  for (const std::string& other : {std::string("GIF89a\x10\0\x10\0"), std::string("BM"), jpeg.substr(0, 20),
                                   png.substr(0, 20), std::string("\xff\xd8\xff\xda"), std::string()})
    EXPECT_FALSE(eng::readImageSize(other).has_value()) << other.size() << " bytes";
}

TEST(DecodeImageWithin, ChecksTheDeclaredSizeBeforeDecoding) {
  eng::ImageLimits limits{64, 32};
  eng::LogCapture log;
  struct Case {
    std::string bytes;
    bool decodes;
    const char* reason;
  };
  const Case cases[] = {
      {encode(eng::Image(64, 32)), true, ""},
      {encode(eng::Image(20, 20), Format::Jpeg), true, ""},
      {encode(eng::Image(65, 32)), false, "65 x 32 pixels is more than the 64 x 32 allowed"},
      {pngHeaderOnly(50000, 50000), false, "50000 x 50000 pixels is more than"},
      {pngHeaderOnly(16, 16), false, "not a readable image"},
      {"GIF89a\x10\0\x10\0 pixels", false, "not a PNG or JPEG picture"},
  };
  for (const Case& c : cases) {
    eng::DecodedImage result = eng::decodeImageWithin(c.bytes, limits);
    EXPECT_EQ(result.image.has_value(), c.decodes) << c.reason;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
  }
  EXPECT_TRUE(log.lines().empty()) << "it says why in its result, for any thread";
}

TEST(ImageDecodeWorker, DecodesOffTheCallersThread) {
  eng::ImageDecodeWorker worker;
  eng::Image original = samplePixels();
  std::vector<eng::ImageDecodeJob> jobs{worker.submit(encodePng(original), {}), worker.submit("nonsense", {}),
                                        worker.submit(encodePng(eng::Image(9, 9)), {8, 8})};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (auto& job : jobs)
    while (!job.done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(jobs[0].done() && jobs[1].done() && jobs[2].done());
  eng::DecodedImage first = jobs[0].take();
  ASSERT_TRUE(first.image.has_value()) << first.error;
  EXPECT_EQ(first.image->pixels, original.pixels);
  EXPECT_FALSE(jobs[1].take().image.has_value());
  EXPECT_NE(jobs[2].take().error.find("9 x 9"), std::string::npos);
}

// The game may end with pictures still queued: the worker goes, and what it dropped reads as not done.
TEST(ImageDecodeWorker, JobsOfAWorkerThatWentAreSafeToAsk) {
  std::string big = encodePng(eng::Image(256, 256));
  std::vector<eng::ImageDecodeJob> jobs;
  {
    eng::ImageDecodeWorker worker;
    for (int i = 0; i < 50; ++i) jobs.push_back(worker.submit(big, {}));
  }
  for (auto& job : jobs) {
    eng::DecodedImage result = job.take();
    EXPECT_EQ(result.image.has_value(), job.done());
    if (!job.done()) {
      EXPECT_EQ(result.error, "the picture is not decoded yet");
    }
  }
}

}  // namespace
