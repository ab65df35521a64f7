/*
 * Blends packed straight-alpha pixels: layOver() walks the overlap of two images and over() mixes
 * each pair.
 */
#include "content/compose.h"

#include <algorithm>

namespace content {

uint32_t over(uint32_t dst, uint32_t src) {
  const float sa = float(src >> 24) / 255.f, da = float(dst >> 24) / 255.f;
  const float oa = sa + da * (1 - sa);
  // Two fully transparent pixels leave no alpha to divide by.
  if (oa <= 0) return 0;
  uint32_t out = uint32_t(oa * 255.f + 0.5f) << 24;
  for (int s = 0; s <= 16; s += 8) {
    const float sc = float((src >> s) & 0xFF), dc = float((dst >> s) & 0xFF);
    out |= uint32_t((sc * sa + dc * da * (1 - sa)) / oa + 0.5f) << s;
  }
  return out;
}

void layOver(eng::Image& dst, const eng::Image& src, int left, int top) {
  // A negative `top` or `left` skips that many source rows or columns.
  for (int y = std::max(0, -top); y < src.height && top + y < dst.height; ++y)
    for (int x = std::max(0, -left); x < src.width && left + x < dst.width; ++x)
      dst.at(left + x, top + y) = over(dst.at(left + x, top + y), src.at(x, y));
}

}  // namespace content
