#pragma once
// Our software rasterizer: anti-aliased shapes with gradients, strokes and glows, composited into
// a premultiplied float buffer and handed out as an eng::Image.
#include <functional>
#include <vector>

#include "content/paint.h"
#include "content/shape.h"
#include "engine/image.h"

namespace content {

enum class Blend {
  Over,   // normal painting
  Add,    // light: glows, glints
  Atop,   // only where something is already painted, keeping that alpha
  Erase,  // cuts holes
};

// How coverage follows from the signed distance (in pixels) to a shape's edge.
struct Profile {
  enum class Kind { Fill, Stroke, Glow, Halo };
  Kind kind = Kind::Fill;
  float size = 0;  // stroke: half the width; glow, halo: the radius
  float coverage(float d) const;
  // True when coverage is the same for every distance in [lo, hi]; it is stored in `value`.
  bool uniform(float lo, float hi, float& value) const;
};

// A rectangle of pixels of a picture: the part of a bigger picture that is kept.
struct PixelArea {
  int x = 0, y = 0, width = 0, height = 0;
};

class Canvas {
 public:
  // `unit` is the number of pixels per canvas unit: art is drawn in units (for sprites usually
  // 0..1 across) and comes out crisp at any pixel size.
  Canvas(int width, int height, float unit = 1);
  // A picture the size of the window, painted a band of rows at a time: `paint` runs once per band on a
  // canvas that holds only those rows (the float work buffer is four times the picture's size).
  static eng::Image paintInBands(int width, int height, float unit, const std::function<void(Canvas&)>& paint);
  // Only `part` of that picture, painted the same way: the same pixels as cutting them out of the whole
  // picture, without holding the rest. `part` is cut to the picture.
  static eng::Image paintPart(int width, int height, float unit, PixelArea part,
                              const std::function<void(Canvas&)>& paint);

  int width() const { return width_; }
  int height() const { return height_; }
  float unit() const { return unit_; }
  // Canvas size in units.
  float w() const { return float(width_) / unit_; }
  float h() const { return float(height_) / unit_; }

  void fill(const Shape& s, const Paint& p, float opacity = 1, Blend b = Blend::Over);
  void fillAll(const Paint& p, float opacity = 1, Blend b = Blend::Over);
  // An outline `width` across, centred on the edge.
  void stroke(const Shape& s, float width, const Paint& p, float opacity = 1, Blend b = Blend::Over);
  // Full inside, fading out over `radius` outside: glows and soft shadows.
  void glow(const Shape& s, float radius, const Paint& p, float opacity = 1, Blend b = Blend::Add);
  // Fading out over `radius` on both sides of the edge: soft rims and rings of light.
  void halo(const Shape& s, float radius, const Paint& p, float opacity = 1, Blend b = Blend::Add);

  // Later drawing is limited to this shape until unclip().
  void clip(const Shape& s);
  void unclip();

  eng::Image image() const;

 private:
  // Calls visit(index, point, coverage) for every pixel of `box` the shape touches; no shape: all.
  template <class Visit>
  void cover(Box box, const Shape* shape, Profile profile, Visit visit) const;
  void paint(Box box, const Shape* shape, Profile profile, const Paint& p, float opacity, Blend b);
  void composite(Premul& dst, Premul src, float cov, Blend b) const;
  // Only the pixels of `kept` are kept; painting elsewhere is dropped.
  Canvas(int width, int height, float unit, PixelArea kept);
  // Into `out`, which holds the pixels of `part` of the picture.
  void copyInto(eng::Image& out, PixelArea part) const;

  int width_, height_;
  int firstRow_ = 0, rows_ = 0;
  int firstCol_ = 0, cols_ = 0;
  float unit_;
  std::vector<Premul> pixels_;
  std::vector<float> clip_;  // empty: no clip
};

}  // namespace content
