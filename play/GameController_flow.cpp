// The play controller's calls into the level clock and the selection: which board, opening play, pause.
#include "common/PlayMode.h"
#include "flow/BoardFreeze.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"


std::string GameController::boardName() const { return isArcadeMode() ? PLayerInfo::MapPlayer.Name : "classic"; }

void GameController::openPlay() {
  if (Timer* timer = Timer::timer.get()) timer->TimeTick(true);
  // A panel shown while the level was starting (the window lost the focus, the back key) holds the board:
  // it opens with that panel's last release, and a pause stays a pause until then.
  if (BoardFreeze* freeze = BoardFreeze::Instance.get(); freeze && freeze->held()) {
    freeze->openWithLastRelease();
    return;
  }
  GameState = Timer::PLAYING;
  if (NoSelect) NoSelect->setActive(false);
}

void GameController::pauseLevel() {
  if (Timer* timer = Timer::timer.get()) timer->Pause();
}

void GameController::resumeLevel() {
  if (Timer* timer = Timer::timer.get()) timer->Resume();
}

// A window that loses the focus pauses the level, as the back key would; the pause panel resumes it.
void GameController::pauseOnFocusLoss() {
  if (GameState == Timer::PLAYING) pauseLevel();
}
