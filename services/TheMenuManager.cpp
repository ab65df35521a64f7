#include "services/TheMenuManager.h"

#include "engine/scene_object.h"
#include "flow/SoundController.h"

void TheMenuManager::OnClickBtn_Close() {
  clickSound();
  object().setActive(false);
}
