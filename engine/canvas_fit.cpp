/*
 * Fits the design canvas into a window: forScreen picks a scale and a centring offset, and the
 * other methods apply that pair, flipping y between the two spaces.
 */
#include "engine/canvas_fit.h"

#include <algorithm>

#include "engine/ui.h"

namespace eng {

CanvasFit CanvasFit::forScreen(Vec2 screen) {
  CanvasFit fit;
  if (screen.x <= 0 || screen.y <= 0) return fit;  // a minimised window: keep a usable mapping
  // The smaller ratio lets the whole canvas fit: 960 x 1000 gives min(2, 1.25) = 1.25, a canvas
  // 600 wide and an offset.x of 180.
  fit.scale = std::min(screen.x / kDesignWidth, screen.y / kDesignHeight);
  fit.offset = {(screen.x - kDesignWidth * fit.scale) / 2, (screen.y - kDesignHeight * fit.scale) / 2};
  return fit;
}

Vec2 CanvasFit::toScreen(Vec2 d) const {
  return {offset.x + (d.x + kDesignWidth / 2) * scale, offset.y + (kDesignHeight / 2 - d.y) * scale};
}

Vec2 CanvasFit::toDesign(Vec2 s) const {
  return {(s.x - offset.x) / scale - kDesignWidth / 2, kDesignHeight / 2 - (s.y - offset.y) / scale};
}

PixelRect CanvasFit::rectToScreen(const Rect& d) const {
  // The design rectangle starts at its lower-left corner, so its top edge is y + h.
  Vec2 topLeft = toScreen({d.x, d.y + d.h});
  return {topLeft.x, topLeft.y, d.w * scale, d.h * scale};
}

PixelRect CanvasFit::area() const { return {offset.x, offset.y, kDesignWidth * scale, kDesignHeight * scale}; }

}  // namespace eng
