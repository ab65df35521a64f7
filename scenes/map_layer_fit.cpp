/*
 * Lays a layer's pictures on child tiles and lays them again when the window's size changes. The
 * width in view comes from MapBackdropFit::seenPart, so layer and backdrop are cut alike. The far
 * layer has one piece and the near layer two, which makes 3 or 6 tiles.
 */
#include "scenes/map_layer_fit.h"

#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "scenes/map_backdrop_fit.h"

namespace {

constexpr float kStack[] = {-1.f, 0.f, 1.f};  // the tiles' places, in periods from the layer's middle

}  // namespace

std::vector<scenes::mapart::LayerPiece> MapLayerFit::fit() {
  fittedTo_ = world().screenSize();
  const float seen = MapBackdropFit::seenPart(fittedTo_, whole).x;
  std::vector<scenes::mapart::LayerPiece> pieces;
  if (layer == content::MapLayer::Far) {
    pieces.push_back(scenes::mapart::farLayer(worldNumber, whole, seen));
  } else {
    for (const scenes::mapart::LayerPiece& p : scenes::mapart::nearLayerStrips(worldNumber, whole, seen))
      pieces.push_back(p);
  }
  const size_t tiles = std::size(kStack) * pieces.size();
  // Tiles from an earlier fit are reused, so a resize adds no objects.
  for (size_t i = object().childCount(); i < tiles; ++i) {
    eng::SceneObject& tile = world().createObject("Tile", &object());
    tile.addComponent<eng::SpriteRenderer>();
  }
  for (size_t i = 0; i < tiles && i < object().childCount(); ++i) {
    // The remainder picks the piece and the quotient the row: with two pieces, tile 3 is the right
    // strip in the middle row and tile 4 the left strip one period up.
    const scenes::mapart::LayerPiece& p = pieces[i % pieces.size()];
    eng::SceneObject* tile = object().child(i);
    tile->localPosition = {p.x, kStack[i / pieces.size()] * whole.y, 0};
    if (auto* r = tile->getComponent<eng::SpriteRenderer>()) {
      r->sprite = p.sprite;
      r->size = {p.width, whole.y};
    }
  }
  return pieces;
}

void MapLayerFit::update() {
  if (world().screenSize() != fittedTo_) fit();
}
