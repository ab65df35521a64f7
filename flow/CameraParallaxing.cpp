/*
 * Shifts the background layers against the camera's vertical move since the last frame; start()
 * has to set the first position and the scales.
 */
#include "flow/CameraParallaxing.h"

#include "engine/scene_object.h"

void CameraParallaxing::start() {
  previousCameraPosition = object().position();
  parallaxScales.clear();
  for (size_t i = 0; i < backgrounds.size(); ++i) parallaxScales.push_back(float(2 * i + 1));
}

void CameraParallaxing::lateUpdate() {
  eng::Vec3 now = object().position();
  // Camera up by 2, smoothing 10: moved is -2 and layer 1 (scale 3) drops 0.6.
  float moved = previousCameraPosition.y - now.y;
  if (moved != 0 && smoothing != 0)
    for (size_t i = 0; i < backgrounds.size() && i < parallaxScales.size(); ++i)
      if (eng::SceneObject* layer = backgrounds[i].get()) layer->localPosition.y += moved * parallaxScales[i] / smoothing;
  previousCameraPosition = now;
}
