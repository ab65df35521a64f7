#pragma once
// Where the 480 x 800 design canvas sits in the window: scaled uniformly to fit, centred, with bars on the
// sides (wide windows) or above and below (tall windows). Drawing and UI input both use this one mapping.
#include "engine/math.h"

namespace eng {

// Window pixels: origin top-left, y down. Not engine/math.h's Rect, whose origin is the lower-left corner.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const PixelRect&) const = default;
};

struct CanvasFit {
  float scale = 1;  // window pixels per design unit
  Vec2 offset;      // window position of the canvas's top-left corner

  static CanvasFit forScreen(Vec2 screenSize);

  // Design units: origin at the canvas centre, y up.
  Vec2 toScreen(Vec2 design) const;
  Vec2 toDesign(Vec2 screen) const;
  PixelRect rectToScreen(const Rect& design) const;  // an axis-aligned design rectangle
  PixelRect area() const;                         // the canvas itself, in window pixels
};

}  // namespace eng
