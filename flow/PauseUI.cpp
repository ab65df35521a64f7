#include "flow/PauseUI.h"

#include "flow/BoardFreeze.h"
#include "flow/Timer.h"
#include "services/AdsNativeGameController.h"
#include "services/GameConfig.h"

void PauseUI::onEnable() {
  BoardFreeze::take(*this, BoardFreeze::Kind::Pause, [] {
    if (Timer* timer = Timer::timer.get()) timer->Resume();
  });
  if (auto* config = GameConfig::Instance()) config->ShowBanner(false);
  AdsNativeGameController::ShowWithHostPanel();
}

void PauseUI::onDisable() {
  BoardFreeze::release(*this);
  if (auto* config = GameConfig::Instance()) config->ShowBanner(true);
  AdsNativeGameController::HideWithHostPanel();
}
