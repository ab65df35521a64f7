/*
 * Refits the camera's orthographic size to the canvas scale on awake and on every late update.
 */
#include "scenes/BoardCameraFit.h"

#include "engine/camera.h"
#include "engine/canvas_fit.h"
#include "engine/world.h"

namespace scenes {

void BoardCameraFit::awake() { fit(); }
void BoardCameraFit::lateUpdate() { fit(); }

void BoardCameraFit::fit() {
  auto* camera = getComponent<eng::Camera>();
  if (!camera) return;
  eng::Vec2 screen = world().screenSize();
  float pixelsPerUnit = eng::CanvasFit::forScreen(screen).scale * kUnitsPerCell;
  // orthographicSize is half the view's height in world units: 800 pixels at scale 1 give 800 / (2
  // * 60) = 6.67.
  if (pixelsPerUnit > 0) camera->orthographicSize = screen.y / (2 * pixelsPerUnit);
}

}  // namespace scenes
