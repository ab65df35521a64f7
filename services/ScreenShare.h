#pragma once
// How a window's width compares with the width it would have at a design shape of the same height: what
// MultiResolution stretches by and Resolution shrinks by.
#include "engine/math.h"

struct ScreenShare {
  float baseRatio = 0;     // the window's width at the design shape (pixels)
  float percentScale = 1;  // the real width over that

  // Multiplied out first, so that a window of exactly the design shape gives exactly 1.
  static ScreenShare of(eng::Vec2 screen, float baseWidth, float baseHeight) {
    if (screen.x <= 0 || screen.y <= 0 || baseWidth <= 0 || baseHeight <= 0) return {};
    return {float(double(baseWidth) * screen.y / baseHeight),
            float(double(screen.x) * baseHeight / (double(baseWidth) * screen.y))};
  }
};
