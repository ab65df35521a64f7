#include "flow/MenuReviveManager.h"

#include "engine/world.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/GameController.h"

namespace {
bool inPlayScene(const eng::World& world) { return world.sceneName() == "PlayScene"; }
}  // namespace

void MenuReviveManager::onEnable() {
  if (!inPlayScene(world())) return;
  auto* controller = GameController::action.get();
  if (controller) controller->GameState = Timer::PAUSE;
  if (auto* updater = TimerUpdate::Instance.get()) updater->disableUpdateTick();
  if (controller) controller->DisbaleMoveJewel();
}

void MenuReviveManager::onDisable() {
  if (!inPlayScene(world())) return;
  auto* controller = GameController::action.get();
  if (controller) controller->GameState = Timer::PLAYING;
  if (auto* updater = TimerUpdate::Instance.get()) updater->enableUpdateTick();
  if (controller) controller->EnableMoveJewel();
}

void MenuReviveManager::OnClickBtn_Revive() {
  if (auto* controller = GameController::action.get()) controller->ShowRewardBasedAd();
}

void MenuReviveManager::OnClickBtn_No() { object().setActive(false); }
