#pragma once
// The world maps' pictures: each world has its own ground, backdrop layers, scenery, path stones and level
// buttons; the marker and the gates between worlds are shared. Sizes are in pixels. Every picture is drawn
// from its arguments alone, so it can be made off the frame.
#include "content/canvas.h"
#include "engine/image.h"
#include "engine/math.h"

namespace content {

inline constexpr int kMapWorldCount = 5;
inline constexpr int kMapBackdropVariants = 3;
inline constexpr int kMapPropKinds = 4;

// The colours and name of a world (1 to 5; any other number reads as world 1).
struct MapTheme {
  const char* name;
  eng::Color groundLight, groundDark, groundEdge;  // the backdrop, from its middle to its sides
  eng::Color patchLight, patchDark;                // the far layer's soft shapes
  eng::Color open, openLight, openDark;            // a level button that is open
  eng::Color stone, stoneDark;                     // path stones and locked buttons
  eng::Color title;                                // the world's name on the map
};
const MapTheme& mapTheme(int world);

enum class MapLayer { Far, Near };
enum class MapButtonLook { Locked, Open, Won };

// Opaque; the variants differ in the light (morning, day, evening).
eng::Image drawMapBackdrop(int world, int variant, int w, int h);
// Mostly clear; the top row continues the bottom row, so the picture can be stacked without a seam.
eng::Image drawMapLayer(int world, MapLayer layer, int w, int h);
// Only `part` of the w x h picture: the same pixels as that part of the whole one.
eng::Image drawMapBackdrop(int world, int variant, int w, int h, PixelArea part);
eng::Image drawMapLayer(int world, MapLayer layer, int w, int h, PixelArea part);
// The near layer is clear but for a strip along each side: how far in its pieces reach from the left and
// from the right edge of a w x h layer, in pixels.
struct SideReach {
  int left = 0, right = 0;
};
SideReach nearLayerReach(int world, int w, int h);
// One piece of scenery of kind 0 to kMapPropKinds - 1, in a px square.
eng::Image drawMapProp(int world, int kind, int px);
// The top of the last world: a castle on a cloud.
eng::Image drawMapSummit(int w, int h);

eng::Image drawMapButton(int world, MapButtonLook look, int px);
eng::Image drawPathStone(int world, int px);
// A soft round patch of the path's ground: laid close together they make the trail between the buttons.
eng::Image drawPathTrail(int world, int px);
// The marker: a golden star with a face, and its shadow.
eng::Image drawMapMarker(int px);
eng::Image drawMarkerShadow(int w, int h);
// The gate to another world: a portal in that world's colours with an arrow up (forward) or down.
eng::Image drawWorldGate(int toWorld, bool forward, int px);
// A steel band and a padlock over a gate that cannot be used yet, drawn over the whole gate.
eng::Image drawGateLock(int px);

}  // namespace content
