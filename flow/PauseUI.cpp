#include "flow/PauseUI.h"

#include "services/AdsNativeGameController.h"
#include "services/GameConfig.h"

void PauseUI::onEnable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(false);
  AdsNativeGameController::ShowWithHostPanel();
}

void PauseUI::onDisable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(true);
  AdsNativeGameController::HideWithHostPanel();
}
