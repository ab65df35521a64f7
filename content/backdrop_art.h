#pragma once
// Full-screen pictures: the night sky behind the board and menus, and the studio splash.
#include "engine/image.h"

namespace content {

// A calm night sky: deep blue to violet, stars, a crescent moon and hills (opaque, w x h).
eng::Image drawBoardBackground(int w, int h);

// The studio splash: a candle flame in a swirl of wind on an emblem, the name in gold letters (opaque).
eng::Image drawSplash(int w, int h);

}  // namespace content
