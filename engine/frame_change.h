#pragma once
// Whether a frame would look any different from the last one drawn, and where: the draw list rounded to
// whole pixels and compared. A still screen is then neither drawn nor presented.
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"

namespace eng {

// A draw list rounded to whole pixels (colours to 8 bits, angles to quarter degrees), to tell whether the
// window would look any different from the last frame.
struct QuantizedFrame {
  std::vector<int32_t> words;
  std::vector<uint32_t> starts;  // where each command's words begin (the frame's own words come first)
  bool operator==(const QuantizedFrame& other) const { return words == other.words; }
};
void quantize(const DrawList& list, QuantizedFrame& out);

// A value, rectangle or angle as quantize() rounds it. Backends draw these, so that what is on the window
// depends only on the quantized list (and a frame that quantizes the same may be skipped exactly).
int32_t roundWhole(float v);
PixelRect snapped(const PixelRect& r);  // each edge to the nearest whole pixel
float snappedAngle(float degrees);      // to a quarter degree

// The window pixels a command may touch, a little generously (filtering, outlines, a text's overhang).
PixelRect commandBounds(const DrawList& list, const DrawCommand& command);

// Keeps the last drawn frame: changed() is true when `list` would draw something else (or after
// invalidate(), e.g. when the window was uncovered).
class FrameChangeDetector {
 public:
  bool changed(const DrawList& list);
  // The same, and `areas` is set to the parts of the window that differ from the last frame (a few
  // rectangles that do not overlap, or the whole window when that is simpler): a renderer that keeps its
  // last picture need only redraw those.
  bool changed(const DrawList& list, std::vector<PixelRect>& areas);
  static constexpr size_t kMaxAreas = 6;
  void invalidate() { valid_ = false; }

 private:
  bool compare(const DrawList& list, std::vector<PixelRect>* areas);
  void changedAreas(const DrawList& list, std::vector<PixelRect>& areas) const;
  QuantizedFrame last_, next_;
  DrawList lastList_;  // kept by the area-finding form only
  bool valid_ = false;
  bool haveList_ = false;
};

}  // namespace eng
