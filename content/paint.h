#pragma once
// What a shape is filled with: a flat colour or a gradient, evaluated per pixel.
#include <vector>

#include "engine/math.h"

namespace content {

using eng::Color;
using eng::Vec2;

// Premultiplied colour, the form the canvas composites in.
struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Stop {
  float t;
  Color color;
};

class Paint {
 public:
  Paint(Color c);  // NOLINT: a colour is the common paint, so it converts implicitly
  static Paint linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
  static Paint radial(Vec2 centre, float radius, std::vector<Stop> stops);
  // Sweeps once around `centre`, starting at `angle` (radians, clockwise with y down).
  static Paint conic(Vec2 centre, float angle, std::vector<Stop> stops);

  Premul at(Vec2 p) const;

 private:
  enum class Kind { Solid, Linear, Radial, Conic };
  Paint() = default;
  Premul sample(float t) const;

  struct PremulStop {
    float t;
    Premul c;
  };
  void setStops(const std::vector<Stop>& stops);

  Kind kind_ = Kind::Solid;
  Premul solid_;
  Vec2 a_, b_;
  float radius_ = 1, angle_ = 0;
  float invLength2_ = 0;  // linear: 1 / |b - a|^2
  std::vector<PremulStop> stops_;
};

// Colour arithmetic used all over the art code.
Color mix(Color a, Color b, float t);
Color withAlpha(Color c, float a);
Color lighter(Color c, float amount);  // towards white
Color darker(Color c, float amount);   // towards black
Color hsv(float hue, float sat, float val, float alpha = 1);  // hue in turns, 0..1

}  // namespace content
