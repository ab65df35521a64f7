#pragma once
// Stretches its object across to the window's shape: its x scale times the window's width over the width the
// window would have at the 480 x 800 design shape. Done again when the window changes size.
#include "services/ScreenScaler.h"

class MultiResolution : public ScreenScaler {
 public:
  static constexpr float BASE_WIDTH = 480.f;
  static constexpr float BASE_HEIGHT = 800.f;

 protected:
  eng::Vec2 designShape() const override { return {BASE_WIDTH, BASE_HEIGHT}; }
  eng::Vec3 fittedScale(eng::Vec3 designScale) const override {
    return {designScale.x * percentScale, designScale.y, 1};
  }
};
