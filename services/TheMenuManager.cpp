/*
 * Ties the board freeze to the panel's enabled state: taken in onEnable, released in onDisable.
 * The close handler therefore only deactivates the object.
 */
#include "services/TheMenuManager.h"

#include "engine/scene_object.h"
#include "flow/BoardFreeze.h"
#include "flow/SoundController.h"

void TheMenuManager::onEnable() {
  BoardFreeze::take(*this, BoardFreeze::Kind::Menu, [self = eng::Ref<TheMenuManager>(this)] {
    if (self) self->OnClickBtn_Close();
  });
}

void TheMenuManager::onDisable() { BoardFreeze::release(*this); }

void TheMenuManager::OnClickBtn_Close() {
  clickSound();
  object().setActive(false);
}
