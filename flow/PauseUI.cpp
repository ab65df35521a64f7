#include "flow/PauseUI.h"

#include "flow/BoardFreeze.h"
#include "flow/PanelOverPlay.h"
#include "flow/Timer.h"

void PauseUI::onEnable() {
  BoardFreeze::take(*this, BoardFreeze::Kind::Pause, [] {
    if (Timer* timer = Timer::timer.get()) timer->Resume();
  });
  panelOverPlayShown();
}

void PauseUI::onDisable() {
  BoardFreeze::release(*this);
  // A menu panel under the pause keeps the banner's place until it closes itself.
  BoardFreeze* freeze = BoardFreeze::Instance.get();
  bool menuUnder = freeze && freeze->menuHeld();
  panelOverPlayHidden(!menuUnder);
}
