#pragma once
// Pixel and sample buffers made by content code and handed to the backend.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Straight (non-premultiplied) RGBA, 8 bits per channel, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0u) {}
  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool empty() const { return width == 0 || height == 0; }
};

// Mono 16-bit PCM at 44.1 kHz.
struct Pcm {
  static constexpr int kRate = 44100;
  std::vector<int16_t> samples;
  float seconds() const { return float(samples.size()) / kRate; }
};

}  // namespace eng
