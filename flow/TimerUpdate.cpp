/*
 * Gates the level clock: the per-frame tick and the wake-up time test the same flag and timer, so
 * the two conditions must change together.
 */
#include "flow/TimerUpdate.h"

#include "flow/Timer.h"

eng::Ref<TimerUpdate> TimerUpdate::Instance;

void TimerUpdate::awake() { Instance = this; }

void TimerUpdate::update() {
  if (bIsAllowUpdateTick && Timer::timer) Timer::timer->Tick();
}

double TimerUpdate::wakeAfter() const {
  if (!bIsAllowUpdateTick || !Timer::timer) return eng::kNoWake;
  return Timer::timer->untilTickMatters();
}
