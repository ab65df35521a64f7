#include "flow/MapButtonCulling.h"

#include "engine/camera.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/Map.h"

void MapButtonCulling::lateUpdate() {
  const eng::Camera* camera = world().mainCamera();
  DataLoader* loader = DataLoader::Data.get();
  if (!camera || !loader) return;
  float y = camera->object().position().y;
  int buttons = loader->buttonsDrawn();
  if (buttons == buttonsSeen_ && std::abs(y - lookedAtY_) < kMoveBeforeLooking) return;
  buttonsSeen_ = buttons;
  lookedAtY_ = y;
  // Half the view's height, and as far again as the camera may move before the next look.
  float reach = camera->orthographicSize + kMargin + kMoveBeforeLooking;
  for (const eng::Ref<eng::SceneObject>& b : loader->listmap)
    if (eng::SceneObject* button = b.get())
      if (auto* level = button->getComponent<Map>()) level->setDrawn(std::abs(button->position().y - y) < reach);
}
