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
  // A menu panel under the pause keeps the banner's place until it closes itself.
  BoardFreeze* freeze = BoardFreeze::Instance.get();
  bool menuUnder = freeze && freeze->menuHeld();
  if (auto* config = GameConfig::Instance(); config && !menuUnder) config->ShowBanner(true);
  AdsNativeGameController::HideWithHostPanel();
}
