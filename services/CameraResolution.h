#pragma once
// Sets the map camera's zoom from the window's shape by a table of aspect ratios (width / height) and
// orthographic sizes, so that about 5 world units are seen across on any screen. Only on the world maps
// (scenes whose name holds "MapScene"); done again when the window changes size.
#include <array>

#include "engine/component.h"
#include "engine/math.h"

class CameraResolution : public eng::Component {
 public:
  std::array<float, 8> XMap{0.461f, 0.486f, 0.562f, 0.586f, 0.6f, 0.625f, 0.66f, 0.7f};
  std::array<float, 8> YMap{5.421f, 5.138f, 4.448f, 4.266f, 4.166f, 4.0f, 3.749f, 3.571f};

  // The orthographic size for aspect ratio r, interpolated in the tables and held at their ends.
  float aiken(float r) const;

  double wakeAfter() const override { return eng::kNoWake; }  // a resized window wakes the loop itself

 protected:
  void awake() override;
  void update() override;

 private:
  void fit();
  eng::Vec2 fittedTo_{};
};
