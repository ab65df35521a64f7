// Packed pictures come back pixel for pixel, and packed bytes that do not describe the picture are refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/packed_image.h"

namespace {

using eng::Image;
using eng::PackedImage;

Image picture(int w, int h, const std::function<uint32_t(int x, int y)>& pixel) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.at(x, y) = pixel(x, y);
  return image;
}

uint32_t noise(int x, int y) { return uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u + 0x9E3779B9u); }

// A row of noise, each channel shifted by `step` more on each row down (wrapping round past 255).
uint32_t shadedDown(int x, int y, uint32_t step) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= (((noise(x, 0) >> shift) + uint32_t(y) * ((step >> shift) & 0xFF)) & 0xFFu) << shift;
  return out;
}

struct Case {
  std::string name;
  Image image;
};

TEST(PackedImage, EveryKindOfPictureComesBackAsItWas) {
  const Case cases[] = {
      {"one pixel", picture(1, 1, [](int, int) { return 0xFF102030u; })},
      {"all clear", picture(300, 200, [](int, int) { return 0u; })},
      {"no two neighbours alike", picture(37, 11, noise)},
      // Runs of every length around where a count takes a second and a third byte.
      {"runs of 1 to 70", picture(70, 70, [](int x, int y) { return x <= y ? 0xFF0000FFu : uint32_t(x * y); })},
      {"rows of one colour each", picture(452, 40, [](int, int y) { return 0xFF000000u | uint32_t(y * 0x010203); })},
      {"long run between loose pixels",
       picture(9000, 3, [](int x, int y) { return y == 1 && x > 2 && x < 8999 ? 0xFFFFFFFFu : noise(x, y); })},
      {"pairs", picture(64, 4, [](int x, int) { return uint32_t(x / 2); })},
      {"a pattern across, shaded down", picture(90, 70, [](int x, int y) { return shadedDown(x, y, 0x03F70581u); })},
      {"one column", picture(1, 300, [](int, int y) { return uint32_t(y / 7); })},
  };
  for (const Case& c : cases) {
    const PackedImage packed = eng::packImage(c.image);
    Image back;
    ASSERT_TRUE(eng::unpackImage(packed, back)) << c.name;
    EXPECT_EQ(back.width, c.image.width) << c.name;
    EXPECT_EQ(back.height, c.image.height) << c.name;
    EXPECT_EQ(back.pixels, c.image.pixels) << c.name;
  }
}

// Runs of one colour, and rows that each differ from the row above by one step, take a few bytes each.
TEST(PackedImage, RunsOfOneColourAndStepsDownTakeAFewBytes) {
  const Image clear(480, 800);
  EXPECT_LE(eng::packImage(clear).bytes.size(), 8u);
  const Image rows = picture(400, 100, [](int, int y) { return 0xFF000000u | uint32_t(y); });
  EXPECT_LE(eng::packImage(rows).bytes.size(), 100u * 8);
  const Image shaded = picture(400, 100, [](int x, int y) { return shadedDown(x, y, 0x01020301u); });
  EXPECT_LE(eng::packImage(shaded).bytes.size(), 400u * 4 + 8 + 99u * 8);
}

TEST(PackedImage, BytesThatDoNotMakeThePictureAreRefused) {
  const Image image = picture(20, 10, [](int x, int y) { return x < 10 ? 0u : noise(x, y); });
  const PackedImage good = eng::packImage(image);
  auto changed = [&](const std::function<void(PackedImage&)>& change) {
    PackedImage p = good;
    change(p);
    return p;
  };
  const PackedImage broken[] = {
      // Cut short, in a buffer of just that size: the last pixels are not read from beyond it.
      changed([](PackedImage& p) { p.bytes = std::vector<uint8_t>(p.bytes.begin(), p.bytes.end() - 1); }),
      changed([](PackedImage& p) { p.bytes.push_back(0); }),               // bytes left over
      changed([](PackedImage& p) { p.height = 11; }),                      // too few pixels
      changed([](PackedImage& p) { p.height = 9; }),                       // too many
      changed([](PackedImage& p) { p.width = 0; }),                        // no size
      changed([](PackedImage& p) { p.bytes.assign(12, 0xFF); }),           // a count that never ends
      changed([](PackedImage& p) { p.bytes = {0x01, 0, 0, 0, 0}; }),       // a run of no pixels
      changed([](PackedImage& p) { p.bytes.clear(); }),
  };
  for (size_t i = 0; i < std::size(broken); ++i) {
    Image out(2, 2);
    EXPECT_FALSE(eng::unpackImage(broken[i], out)) << "case " << i;
    EXPECT_TRUE(out.empty()) << "case " << i;
  }
}

}  // namespace
