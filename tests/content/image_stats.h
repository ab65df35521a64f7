#pragma once
// Measurements on generated pictures shared by the content tests.
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace content_test {

inline int alphaOf(uint32_t p) { return int(p >> 24); }
inline int redOf(uint32_t p) { return int((p >> 16) & 0xFF); }
inline int greenOf(uint32_t p) { return int((p >> 8) & 0xFF); }
inline int blueOf(uint32_t p) { return int(p & 0xFF); }

// Pixels at least half opaque.
inline std::vector<bool> solidMask(const eng::Image& img) {
  std::vector<bool> mask(img.pixels.size());
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = alphaOf(img.pixels[i]) >= 128;
  return mask;
}

inline double intersectionOverUnion(const std::vector<bool>& a, const std::vector<bool>& b) {
  size_t both = 0, either = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? double(both) / double(either) : 1.0;
}

inline double solidFraction(const eng::Image& img) {
  size_t n = 0;
  for (uint32_t p : img.pixels) n += alphaOf(p) >= 128;
  return img.pixels.empty() ? 0 : double(n) / double(img.pixels.size());
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Mean colour of the solid pixels.
inline Rgb meanSolidColor(const eng::Image& img) {
  Rgb m;
  double n = 0;
  for (uint32_t p : img.pixels) {
    if (alphaOf(p) < 128) continue;
    m.r += redOf(p), m.g += greenOf(p), m.b += blueOf(p), n += 1;
  }
  if (n > 0) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// Mean of luminance times alpha over the whole picture, 0..1: how bright it reads on a dark board.
inline double meanBrightness(const eng::Image& img) {
  double s = 0;
  for (uint32_t p : img.pixels)
    s += alphaOf(p) / 255.0 * (0.2126 * redOf(p) + 0.7152 * greenOf(p) + 0.0722 * blueOf(p)) / 255.0;
  return img.pixels.empty() ? 0 : s / double(img.pixels.size());
}

// Shrinks by an integer factor, averaging alpha; used to compare one shape drawn at two sizes.
inline std::vector<bool> solidMaskDownscaled(const eng::Image& img, int factor) {
  const int w = img.width / factor, h = img.height / factor;
  std::vector<bool> mask(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum = 0;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) sum += alphaOf(img.at(x * factor + i, y * factor + j));
      mask[size_t(y) * size_t(w) + size_t(x)] = sum >= 128 * factor * factor;
    }
  return mask;
}

}  // namespace content_test
