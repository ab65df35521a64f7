#pragma once
// A picture kept packed while it waits to be shown: each run of one colour (a transparent margin, a flat fill,
// a row of a panel's gradient) takes a few bytes, the rest its own four bytes a pixel. Where it packs smaller,
// each pixel is kept as its difference from the pixel above (a gradient down a frame then repeats row after
// row). Packing and unpacking cost about two copies of the pixels.
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace eng {

struct PackedImage {
  int width = 0, height = 0;
  bool fromAbove = false;  // the runs are of differences from the pixel above, channel by channel
  // Runs one after another: a count (7 bits a byte, low first), its lowest bit set for a run of one pixel
  // repeated (then that pixel follows), clear for that many pixels given one by one.
  std::vector<uint8_t> bytes;
  bool empty() const { return bytes.empty(); }
};

PackedImage packImage(const Image& image);
// False, and `out` left empty, when the bytes do not make exactly width x height pixels.
bool unpackImage(const PackedImage& packed, Image& out);

}  // namespace eng
