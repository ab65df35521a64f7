// The play controller's calls into the level clock and the selection: which board, opening play, pause.
#include "common/PlayMode.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"


std::string GameController::boardName() const { return isArcadeMode() ? PLayerInfo::MapPlayer.Name : "classic"; }

void GameController::openPlay() {
  if (Timer* timer = Timer::timer.get()) timer->TimeTick(true);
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
