#pragma once
// Moves background layers at different speeds as the camera moves: layer i by 2i + 1 parts of the camera's
// move in `smoothing`. It sits on the camera.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

class CameraParallaxing : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> backgrounds;  // the layers
  std::vector<float> parallaxScales;
  float smoothing = 10.f;
  eng::Vec3 previousCameraPosition;

  // It follows the camera, which only moves in frames run for something else (a scroll, a drag).
  double wakeAfter() const override { return eng::kNoWake; }

 protected:
  void start() override;
  void lateUpdate() override;
};
