#include "services/CameraResolution.h"

#include "engine/camera.h"
#include "engine/world.h"

float CameraResolution::aiken(float r) const {
  if (r <= XMap[0]) return YMap[0];
  if (r > XMap[XMap.size() - 1]) return YMap[YMap.size() - 1];
  size_t i = 1;
  while (i < XMap.size() - 1 && XMap[i] < r) ++i;
  float span = XMap[i] - XMap[i - 1];
  if (span <= 0) return YMap[i];
  return YMap[i - 1] + (r - XMap[i - 1]) * (YMap[i] - YMap[i - 1]) / span;
}

void CameraResolution::awake() { fit(); }

// A window made larger or smaller is fitted again.
void CameraResolution::update() {
  if (world().screenSize() != fittedTo_) fit();
}

void CameraResolution::fit() {
  fittedTo_ = world().screenSize();
  // The tables are made for the world maps; elsewhere the camera keeps its size.
  if (world().sceneName().find("MapScene") == std::string::npos) return;
  if (fittedTo_.x <= 0 || fittedTo_.y <= 0) return;
  auto* camera = getComponent<eng::Camera>();
  if (!camera) camera = world().mainCamera();
  if (camera) camera->orthographicSize = aiken(fittedTo_.x / fittedTo_.y);
}
