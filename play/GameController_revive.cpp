// The revive bought with a rewarded video when the level clock runs out.
#include "engine/log.h"
#include "engine/world.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "services/GameConfig.h"

void GameController::ShowRewardBasedAd() {
  auto* config = GameConfig::Instance();
  if (config && config->CheckPrimary_RewardAvailable()) config->ShowRewardVideoAds();
}

void GameController::successRevive() {
  auto* timer = Timer::timer.get();
  if (!timer) return;
  // A reward for an offer no longer up (declined, the level lost behind it) revives nothing.
  if (!timer->ReviveMenuUI || !timer->ReviveMenuUI->activeSelf()) {
    eng::Log::info("A revive video ended after its offer closed: the level stays as it is");
    return;
  }
  // Hiding the panel resumes play (state, clock, jewels) before the time starts coming back.
  if (timer->ReviveMenuUI) timer->ReviveMenuUI->setActive(false);
  startRoutine(IETimeIncRevive(), "IETimeIncRevive");
}

// 135 s back, one second a frame from this frame on, never past the clock's full length.
eng::Routine GameController::IETimeIncRevive() {
  constexpr int kReviveSeconds = 135;
  for (int i = 0; i < kReviveSeconds; ++i) {
    if (!addClockSecond()) co_return;
    if (i + 1 < kReviveSeconds) co_await eng::NextFrame{};
  }
}
