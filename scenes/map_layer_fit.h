#pragma once
// A map layer is made only as far across as the window shows it, as the backdrop is: its pictures are laid
// on its tiles, each stacked three periods high, and made again when the window changes shape.
// It sits on the layer, beside its ParallaxWrap and MultiResolution.
#include <vector>

#include "content/map_art.h"
#include "engine/component.h"
#include "engine/math.h"
#include "scenes/map_art.h"

class MapLayerFit : public eng::Component {
 public:
  int worldNumber = 1;
  content::MapLayer layer = content::MapLayer::Far;
  eng::Vec2 whole{5.4f, 11.f};  // the layer's size: the backdrop's width, one period high

  // Lays the layer's pictures for the window as it is now (making its tiles the first time) and returns them.
  std::vector<scenes::mapart::LayerPiece> fit();

  double wakeAfter() const override { return eng::kNoWake; }  // a resized window wakes the loop itself

 protected:
  void update() override;

 private:
  eng::Vec2 fittedTo_{};
};
