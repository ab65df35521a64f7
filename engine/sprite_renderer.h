#pragma once
// World-space drawing components, drawn through the main camera back to front: larger z first; at equal z,
// lower sortingOrder first; then the object created earlier first.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/enabled_list.h"
#include "engine/sprite.h"

namespace eng {

// What both world-space drawers share: their place in the draw order, and their world's list of enabled
// drawers (which is how the draw list finds them).
class WorldRenderer : public Component {
 public:
  int sortingOrder = 0;
  bool drawsText() const { return text_; }
  uint64_t objectOrder() const { return objectOrder_; }  // the object's creation order, kept here for sorting

 protected:
  explicit WorldRenderer(bool text) : text_(text) {}
  void onEnable() override;
  void onDisable() override;

 private:
  friend class EnabledList<WorldRenderer>;
  uint32_t listSlot_ = EnabledList<WorldRenderer>::kNone;
  bool text_;
  uint64_t objectOrder_ = 0;
};

// Draws a sprite in world space, centred on its object, `size` world units large (scaled by the object's
// world scale and turned by its rotation).
class SpriteRenderer : public WorldRenderer {
 public:
  SpriteRenderer() : WorldRenderer(false) {}
  Sprite sprite;
  Color color = Color::white();
  Vec2 size{1, 1};
  bool flipX = false;
  // Slides the picture inside its box, wrapping round (1 = once across), as texture coordinates that grow
  // to the right and upwards: (0.25, 0) shows the picture from a quarter of its width on, the rest after it.
  Vec2 textureOffset{};
};

// Text drawn in world space (floating points and labels), centred on its object.
class TextMesh : public WorldRenderer {
 public:
  TextMesh() : WorldRenderer(true) {}
  std::string text;
  float height = 0.5f;  // world units of one line
  Color color = Color::white();
  bool bold = true;
  Color outline = Color::clear();  // drawn around the glyphs when its alpha is above 0
};

}  // namespace eng
