#pragma once
// Shrinks its object on windows narrower than the design shape (480 x 800 unless the scene says otherwise),
// keeping its proportions; on wider ones it keeps its scale. Done again when the window changes size.
#include "services/ScreenScaler.h"

class Resolution : public ScreenScaler {
 public:
  float BASE_WIDTH = 480.f;
  float BASE_HEIGHT = 800.f;

 protected:
  eng::Vec2 designShape() const override { return {BASE_WIDTH, BASE_HEIGHT}; }
  eng::Vec3 fittedScale(eng::Vec3 designScale) const override {
    if (percentScale >= 1) return designScale;
    return {designScale.x * percentScale, designScale.y * percentScale, 1};
  }
};
