#include "flow/MenuReviveManager.h"

#include "engine/scene_object.h"
#include "flow/BoardFreeze.h"
#include "play/GameController.h"

// The offer pauses the level; its back key declines it, as No does.
void MenuReviveManager::onEnable() {
  BoardFreeze::take(*this, BoardFreeze::Kind::Pause, [self = eng::Ref<MenuReviveManager>(this)] {
    if (self) self->OnClickBtn_No();
  });
}

void MenuReviveManager::onDisable() { BoardFreeze::release(*this); }

void MenuReviveManager::OnClickBtn_Revive() {
  if (auto* controller = GameController::action.get()) controller->ShowRewardBasedAd();
}

void MenuReviveManager::OnClickBtn_No() { object().setActive(false); }
