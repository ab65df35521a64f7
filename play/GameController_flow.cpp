// The play controller's calls into the level clock and the selection: which board, opening play, pause,
// and the revive reward.
#include "board/PlayMode.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "services/GameConfig.h"

namespace {
constexpr int kReviveFrames = 135;
}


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

void GameController::ShowRewardBasedAd() {
  GameConfig* config = GameConfig::Instance();
  if (config && config->CheckPrimary_RewardAvailable()) config->ShowRewardVideoAds();
}

void GameController::successRevive() {
  if (Timer* timer = Timer::timer.get(); timer && timer->ReviveMenuUI) timer->ReviveMenuUI->setActive(false);
  startRoutine(IETimeIncRevive(), "IETimeIncRevive");
}

eng::Routine GameController::IETimeIncRevive() {
  for (int i = 0; i < kReviveFrames; ++i) {
    Timer* timer = Timer::timer.get();
    if (!timer) co_return;
    timer->GameTime += 1.0f;
    if (timer->GameTime >= MAX_GAME_TIME) {
      timer->GameTime = MAX_GAME_TIME;
      co_return;
    }
    co_await eng::NextFrame{};
  }
}
