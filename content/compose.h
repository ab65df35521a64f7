#pragma once
// Laying finished sprites on one another, for art made of other art (the game's icon, contact sheets).
#include <cstdint>

#include "engine/image.h"

namespace content {

// Straight-alpha "over" of one 0xAARRGGBB pixel on another.
uint32_t over(uint32_t dst, uint32_t src);

// `src` over `dst` with its top-left corner at (left, top); what falls outside `dst` is dropped.
void layOver(eng::Image& dst, const eng::Image& src, int left, int top);

}  // namespace content
