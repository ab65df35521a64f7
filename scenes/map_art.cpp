/*
 * Makes the world maps' pictures at the pixel size the map camera shows them at. Sizes come in as
 * world units, pixelsPerUnit turns them into pixels, and namedSprite gets a name, that size and a
 * function that draws the picture. Backdrops and layers are cut to the part in view, and the
 * piece's size in units is worked out from the cut pixels, so the scale stays that of the whole
 * picture. The drawing functions hold copies of what they need, since they may run later on
 * another thread.
 */
#include "scenes/map_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/map_art.h"
#include "content/ui_art.h"
#include "engine/focus.h"
#include "engine/format.h"
#include "engine/world.h"
#include "scenes/hud_art.h"
#include "scenes/named_sprite.h"
#include "services/CameraResolution.h"

namespace scenes::mapart {
namespace {

// Only kept here for others to ask; nothing in the functions below depends on it.
bool gMadeAhead = false;

// At least one pixel, so that a tiny size or a very small window still gives a picture that can be
// drawn.
int pixels(float units) { return std::max(1, int(std::lround(units * pixelsPerUnit()))); }

// The pixels left out on each side of a picture `w` pixels wide of which the middle `seenWidth` units show,
// keeping a pixel more on each side, so that no edge of the window falls beside it.
int unseenSide(int w, float seenWidth) { return (w - std::min(w, pixels(seenWidth) + 2)) / 2; }

// `draw` captures only values, so it may run on a worker thread.
eng::Sprite cached(const std::string& key, eng::Vec2 size, std::function<eng::Image(int, int)> draw) {
  // The name has to tell apart whatever the drawing function captures, such as world and kind, or
  // two different pictures would share one entry.
  return namedSprite("map", key, pixels(size.x), pixels(size.y), std::move(draw));
}

eng::Sprite square(const std::string& key, float size, std::function<eng::Image(int)> draw) {
  return cached(key, {size, size}, [draw = std::move(draw)](int w, int) { return draw(w); });
}

}  // namespace

// The camera's size is half the height it sees, hence the doubling: 800 pixels at a size of 5 give
// 80 pixels per unit. Without a world, or with a window of no area, 480 by 800 stands in, which
// also keeps the divisions from meeting zero.
float pixelsPerUnit() {
  eng::World* world = eng::World::current();
  eng::Vec2 screen = world ? world->screenSize() : eng::Vec2{480, 800};
  if (screen.x <= 0 || screen.y <= 0) screen = {480, 800};
  float size = CameraResolution().aiken(screen.x / screen.y);
  return screen.y / (2 * size);
}

// Made at the pixels it is drawn at, as the layers are: a stretched window-sized picture costs the software
// window milliseconds in every frame that draws any part of it.
BackdropPart backdrop(int world, int variant, eng::Vec2 whole, eng::Vec2 seen) {
  const int w = pixels(whole.x), h = pixels(whole.y);
  // At 80 pixels per unit a whole 5.4 units wide is 432 pixels. If 4 units show, 320 + 2 are kept
  // and (432 - 322) / 2 = 55 are cut from each side. An odd remainder rounds down, so the part
  // keeps one pixel more. When everything shows, the cut is 0.
  const int cutX = unseenSide(w, seen.x), cutY = unseenSide(h, seen.y);
  const int partW = w - 2 * cutX, partH = h - 2 * cutY;
  const content::PixelArea part{cutX, cutY, partW, partH};
  eng::Sprite sprite = namedSprite("map", eng::format("backdrop{}.{}.{}x{}", world, variant, w, h), partW, partH,
                                   [world, variant, w, h, part](int, int) {
                                     return content::drawMapBackdrop(world, variant, w, h, part);
                                   });
  // In the same example the part is drawn 322 * 5.4 / 432 = 4.025 units wide, slightly more than
  // the 4 that show.
  return {sprite, {float(partW) * whole.x / float(w), float(partH) * whole.y / float(h)}};
}

// Cut at the sides only: the full height is one period of the layer, and the tiles stacked above
// and below must join on to it. Both sides lose the same amount, so the piece stays centred at x =
// 0.
LayerPiece farLayer(int world, eng::Vec2 size, float seenWidth) {
  const int w = pixels(size.x), h = pixels(size.y);
  const int cut = unseenSide(w, seenWidth), partW = w - 2 * cut;
  const content::PixelArea part{cut, 0, partW, h};
  eng::Sprite sprite = namedSprite("map", eng::format("far{}.{}", world, w), partW, h, [world, w, h, part](int, int) {
    return content::drawMapLayer(world, content::MapLayer::Far, w, h, part);
  });
  return {sprite, float(partW) * size.x / float(w), 0};
}

// Only the strips are made: the rest of the layer is clear, and holding it would cost two thirds of a
// window-sized picture.
std::array<LayerPiece, 2> nearLayerStrips(int world, eng::Vec2 size, float seenWidth) {
  const int w = pixels(size.x), h = pixels(size.y);
  const content::SideReach reach = content::nearLayerReach(world, w, h);
  const int cut = unseenSide(w, seenWidth);
  const float unit = size.x / float(w);
  auto strip = [&](const char* side, int from, int width, float middle) {
    // When the side cut swallows the whole strip there is nothing to draw, and the piece stays
    // without a sprite and with width 0.
    if (width <= 0) return LayerPiece{};
    const content::PixelArea part{from, 0, width, h};
    eng::Sprite sprite = namedSprite("map", eng::format("near{}.{}.{}", world, side, w), width, h, [world, w, h, part](int, int) {
      return content::drawMapLayer(world, content::MapLayer::Near, w, h, part);
    });
    return LayerPiece{sprite, float(width) * unit, middle * unit};
  };
  // With w = 432, a cut of 55 and a reach of 140, each strip is 85 pixels wide. The left one
  // starts at 55 and has its middle at 55 + 42.5 - 216 = -118.5 pixels from the layer's middle;
  // the right one starts at 292, ends at 377 and mirrors it at +118.5. The strip function turns
  // both into units.
  const int leftW = reach.left - cut, rightW = reach.right - cut;
  return {strip("left", cut, leftW, float(cut) + float(leftW) / 2 - float(w) / 2),
          strip("right", w - reach.right, rightW, float(w) / 2 - float(cut) - float(rightW) / 2)};
}

eng::Sprite prop(int world, int kind, float size) {
  return square(eng::format("prop{}.{}", world, kind), size,
                [world, kind](int px) { return content::drawMapProp(world, kind, px); });
}

eng::Sprite summit(eng::Vec2 size) { return cached("summit", size, content::drawMapSummit); }

std::vector<eng::Sprite> buttonLooks(int world, float faceSize, float starSize) {
  std::vector<eng::Sprite> looks;
  const content::MapButtonLook faces[] = {content::MapButtonLook::Locked, content::MapButtonLook::Open,
                                          content::MapButtonLook::Won};
  // The position in the list is the look's number, so the faces must come first in this order and
  // the two stars after them. The star names carry no world, so all worlds share those pictures.
  for (int i = 0; i < 3; ++i)
    looks.push_back(square(eng::format("button{}.{}", world, i), faceSize,
                           [world, look = faces[i]](int px) { return content::drawMapButton(world, look, px); }));
  looks.push_back(square("star", starSize, content::drawGoldStar));
  looks.push_back(square("emptystar", starSize, content::drawEmptyStar));
  return looks;
}

eng::Sprite pathStone(int world, float size) {
  return square(eng::format("stone{}", world), size, [world](int px) { return content::drawPathStone(world, px); });
}

eng::Sprite pathTrail(int world, float size) {
  return square(eng::format("trail{}", world), size, [world](int px) { return content::drawPathTrail(world, px); });
}

eng::Sprite marker(float size) { return square("marker", size, content::drawMapMarker); }
eng::Sprite markerShadow(eng::Vec2 size) { return cached("markershadow", size, content::drawMarkerShadow); }

eng::Sprite gate(int toWorld, bool forward, float size) {
  return square(eng::format("gate{}.{}", toWorld, forward ? "up" : "down"), size,
                [toWorld, forward](int px) { return content::drawWorldGate(toWorld, forward, px); });
}

eng::Sprite gateLock(float size) { return square("gatelock", size, content::drawGateLock); }

eng::Sprite focusRing(float size) {
  // Read before the drawing function is made, so that the function captures a plain number and
  // does not ask for the scale on a worker thread.
  float unit = hud::pixelScale();
  return square("focusring", size, [unit](int px) { return content::drawFocusRing(px, px, unit, eng::FocusSystem::kRingMargin); });
}

void setMadeAhead(bool on) { gMadeAhead = on; }
bool madeAhead() { return gMadeAhead; }

}  // namespace scenes::mapart
