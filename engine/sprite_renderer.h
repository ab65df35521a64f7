#pragma once
// Draws a sprite in world space, centred on its object, `size` world units large (scaled by the object's
// world scale and turned by its rotation). Farther z is drawn first; sortingOrder breaks ties before z.
#include "engine/component.h"
#include "engine/sprite.h"

namespace eng {

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::white();
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;
};

// Text drawn in world space (floating points and labels), centred on its object.
class TextMesh : public Component {
 public:
  std::string text;
  float height = 0.5f;  // world units of one line
  Color color = Color::white();
  bool bold = true;
  Color outline = Color::clear();  // drawn around the glyphs when its alpha is above 0
  int sortingOrder = 0;
};

}  // namespace eng
