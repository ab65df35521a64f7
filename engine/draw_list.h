#pragma once
// The frame's draw list, built from the world after the late updates; the backends only replay it.
//
// Order: first the world, through the main camera, back to front: larger z first; equal z: lower
// sortingOrder first; then the object created earlier first (sprites and world texts share this order).
// Then every canvas by sortingOrder (then creation order), each in tree order: an object before its
// children, and on one object its image, then its scroll bar, then its text (one of each kind per object).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas_fit.h"
#include "engine/math.h"

namespace eng {

class World;

enum class DrawKind : uint8_t { Image, Mesh, Text };
enum class TextAlign : uint8_t { Left, Center, Right };

struct DrawVertex {
  float x, y;  // window pixels
  float u, v;  // 0..1 across the texture, v down
};

// A line of text, laid out in its command's dest: vertically centred, aligned horizontally. A dest of width
// 0 means no box: centred on dest.x and never clipped.
struct TextRun {
  std::string text;
  float fontSize = 0;  // pixels
  bool bold = false;
  Color outline = Color::clear();  // drawn around the glyphs when its alpha is above 0
  TextAlign align = TextAlign::Center;
};

struct DrawCommand {
  // Provided, so that making one in the list runs only the initialisers below (no zero-fill first).
  DrawCommand() noexcept {}  // NOLINT(modernize-use-equals-default)
  DrawKind kind = DrawKind::Image;
  bool flipX = false;
  bool clipped = false;  // canvas elements are clipped to the canvas and to their scroll views
  uint32_t texture = 0;  // SpriteRegistry id; 0: a plain rectangle (or mesh) of `color`
  uint32_t version = 0;  // the picture's version when the list was built
  PixelRect source;      // texture pixels (Image)
  PixelRect dest;        // window pixels: the picture, or the box a text is laid out in
  float rotation = 0;    // degrees, clockwise on the window, about the centre of dest
  Color color = Color::white();
  PixelRect clip;
  uint32_t firstVertex = 0, vertexCount = 0;  // Mesh: triangles from DrawList::vertices
  uint32_t textIndex = 0;                     // Text: its run in DrawList::texts
};

struct DrawList {
  Vec2 screen;                         // window pixels
  Color background = Color::black();  // the main camera's, the whole window
  CanvasFit fit;
  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;
  std::vector<TextRun> texts;
  const TextRun& text(const DrawCommand& c) const { return texts[c.textIndex]; }
  void clear();
};

// Rebuilds `out` (its storage is reused from frame to frame).
void buildDrawList(const World& world, DrawList& out);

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
  // The same, and `area` is set to the part of the window that differs from the last frame (the whole
  // window when that is simpler): a renderer that keeps its last picture need only redraw that part.
  bool changed(const DrawList& list, PixelRect& area);
  void invalidate() { valid_ = false; }

 private:
  bool compare(const DrawList& list, PixelRect* area);
  PixelRect changedArea(const DrawList& list) const;
  QuantizedFrame last_, next_;
  DrawList lastList_;  // kept by the area-finding form only
  bool valid_ = false;
  bool haveList_ = false;
};

}  // namespace eng
