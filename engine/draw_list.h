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
  uint64_t scene = 0;  // the world's scene-load count: a new scene's first list tells what the last one left
  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;
  std::vector<TextRun> texts;
  const TextRun& text(const DrawCommand& c) const { return texts[c.textIndex]; }
  void clear();
};

// Rebuilds `out` (its storage is reused from frame to frame).
void buildDrawList(const World& world, DrawList& out);

}  // namespace eng
