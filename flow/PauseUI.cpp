#include "flow/PauseUI.h"

#include "services/GameConfig.h"

void PauseUI::onEnable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(false);
}

void PauseUI::onDisable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(true);
}
