#pragma once
// The world maps' pictures, drawn at the window's pixel size for the map camera and kept in the sprite table
// by name, so that every visit of a map reuses them.
#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace scenes::mapart {

// Window pixels per world unit on a map: the camera's zoom comes from the window's shape.
float pixelsPerUnit();

// The middle `seen` units of a backdrop of `whole` units, and the size in units that part is drawn at.
struct BackdropPart {
  eng::Sprite sprite;
  eng::Vec2 size;
};
BackdropPart backdrop(int world, int variant, eng::Vec2 whole, eng::Vec2 seen);
// A picture of part of a layer: `width` units wide, its middle `x` units from the layer's middle.
struct LayerPiece {
  eng::Sprite sprite;  // none where nothing of the layer is seen
  float width = 0, x = 0;
};
// The middle `seenWidth` units across of the far layer of `size` units: the rest is never in view.
LayerPiece farLayer(int world, eng::Vec2 size, float seenWidth);
// The near layer of `size` units is clear but for a strip along each side: the two strips, each cut where the
// middle `seenWidth` units end.
std::array<LayerPiece, 2> nearLayerStrips(int world, eng::Vec2 size, float seenWidth);  // left, right
eng::Sprite prop(int world, int kind, float size);
eng::Sprite summit(eng::Vec2 size);
// 0 locked, 1 open, 2 won, 3 earned star, 4 empty star: DataLoader::MapSprite.
std::vector<eng::Sprite> buttonLooks(int world, float faceSize, float starSize);
eng::Sprite pathStone(int world, float size);
eng::Sprite pathTrail(int world, float size);
eng::Sprite marker(float size);
eng::Sprite markerShadow(eng::Vec2 size);
eng::Sprite gate(int toWorld, bool forward, float size);
eng::Sprite gateLock(float size);
// The keyboard and gamepad highlight over a level button or a gate: the focus ring's gold, round.
eng::Sprite focusRing(float size);

// Whether map pictures are made ahead, off the frame, while the map loads (only a window shows them).
void setMadeAhead(bool on);
bool madeAhead();

}  // namespace scenes::mapart
