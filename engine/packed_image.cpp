/*
 * Packs an image as runs of its pixels and, when there are rows to compare, again as runs of
 * differences from the row above, keeping the smaller result. Unpacking expands the runs into a
 * fresh image, then undoes the differences if they were used. Pixels are copied in the machine's
 * own byte order.
 */
#include "engine/packed_image.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng {
namespace {

// 300 repeated pixels make v = 601, written as D9 04: the low seven bits with the top bit set for
// "more follows", then the rest. Up to 63 pixels fit in one byte.
void putCount(std::vector<uint8_t>& out, size_t count, bool repeated) {
  size_t v = count << 1 | (repeated ? 1 : 0);
  for (; v >= 0x80; v >>= 7) out.push_back(uint8_t(v | 0x80));
  out.push_back(uint8_t(v));
}

void putPixels(std::vector<uint8_t>& out, const uint32_t* pixels, size_t count) {
  const size_t at = out.size();
  out.resize(at + count * sizeof(uint32_t));
  std::memcpy(out.data() + at, pixels, count * sizeof(uint32_t));
}

void putLoose(std::vector<uint8_t>& out, const uint32_t* pixels, size_t count) {
  if (count == 0) return;
  putCount(out, count, false);
  putPixels(out, pixels, count);
}

// The next count and its kind; false past the end or on a count that does not fit in `left`.
bool takeCount(const std::vector<uint8_t>& in, size_t& at, size_t left, size_t& count, bool& repeated) {
  size_t v = 0;
  for (int shift = 0; at < in.size() && shift < 64; shift += 7) {
    const uint8_t b = in[at++];
    v |= size_t(b & 0x7F) << shift;
    if (b < 0x80) {
      count = v >> 1;
      repeated = (v & 1) != 0;
      // Refusing a count above the room left keeps the fill and the copy in unpackImage inside the
      // image.
      return count > 0 && count <= left;
    }
  }
  return false;
}

// Channel by channel, each wrapping round: the difference of two pixels, and a pixel plus a difference.
uint32_t minusBytes(uint32_t a, uint32_t b) { return ((a | 0x80808080u) - (b & 0x7F7F7F7Fu)) ^ ((a ^ ~b) & 0x80808080u); }
// The top bits are left out of the sum so that no carry crosses into the next channel, then put
// back by the xor. For FF + 02: 7F + 02 = 81, and 81 ^ 80 = 01.
uint32_t plusBytes(uint32_t a, uint32_t b) { return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u); }

// Pixels A A B C become count byte 05 and A, then count byte 04 with B and C.
std::vector<uint8_t> runsOf(const uint32_t* p, size_t n) {
  std::vector<uint8_t> bytes;
  size_t loose = 0;  // pixels before i not yet written, each unlike its neighbour
  for (size_t i = 0; i < n;) {
    size_t end = i + 1;
    while (end < n && p[end] == p[i]) ++end;
    if (end - i < 2) {
      ++loose;
      i = end;
      continue;
    }
    // The loose pixels end just before i and must be written ahead of the run to keep the order.
    putLoose(bytes, p + i - loose, loose);
    loose = 0;
    putCount(bytes, end - i, true);
    putPixels(bytes, p + i, 1);
    i = end;
  }
  putLoose(bytes, p + n - loose, loose);
  return bytes;
}

}  // namespace

PackedImage packImage(const Image& image) {
  PackedImage packed{image.width, image.height, false, runsOf(image.pixels.data(), image.pixels.size())};
  const size_t w = size_t(std::max(image.width, 0)), n = image.pixels.size();
  if (image.height > 1 && n == w * size_t(image.height)) {
    std::vector<uint32_t> differences(image.pixels);
    // The first row has no row above and stays as it is. Both operands come from the original
    // pixels, not from differences already made.
    for (size_t i = w; i < n; ++i) differences[i] = minusBytes(image.pixels[i], image.pixels[i - w]);
    // On a tie the plain runs stay, which saves the second pass when unpacking.
    if (std::vector<uint8_t> fromAbove = runsOf(differences.data(), n); fromAbove.size() < packed.bytes.size()) {
      packed.bytes = std::move(fromAbove);
      packed.fromAbove = true;
    }
  }
  packed.bytes.shrink_to_fit();
  return packed;
}

bool unpackImage(const PackedImage& packed, Image& out) {
  out = Image{};
  if (packed.width <= 0 || packed.height <= 0) return false;
  Image image(packed.width, packed.height);
  uint32_t* to = image.pixels.data();
  const size_t n = image.pixels.size();
  const std::vector<uint8_t>& in = packed.bytes;
  size_t at = 0, done = 0;
  while (done < n) {
    size_t count = 0;
    bool repeated = false;
    if (!takeCount(in, at, n - done, count, repeated)) return false;
    const size_t bytes = (repeated ? 1 : count) * sizeof(uint32_t);
    if (in.size() - at < bytes) return false;
    if (repeated) {
      uint32_t pixel;
      // Copied through memcpy because counts of varying length leave pixels at unaligned offsets.
      std::memcpy(&pixel, in.data() + at, sizeof pixel);
      std::fill_n(to + done, count, pixel);
    } else {
      std::memcpy(to + done, in.data() + at, bytes);
    }
    at += bytes;
    done += count;
  }
  // Bytes left over after the last pixel also count as damage.
  if (at != in.size()) return false;
  // Runs from the top down, so the pixel above is already restored when it is added.
  if (packed.fromAbove)
    for (size_t i = size_t(packed.width); i < n; ++i) to[i] = plusBytes(to[i], to[i - size_t(packed.width)]);
  out = std::move(image);
  return true;
}

}  // namespace eng
