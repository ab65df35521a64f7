/*
 * Restores the starting state by assigning fresh values to the RunValues part, then clears the
 * four events one by one, as they lie outside it.
 */
#include "common/RunState.h"

void RunState::reset() {
  static_cast<RunValues&>(runState) = RunValues{};
  for (EventSecondaryRewardVideo* event : {&runState.OnSecondaryAdsFinished, &runState.OnSecondaryAdsSkiped,
                                           &runState.OnSecondaryAdsFailed, &runState.OnSecondaryAdsNotReady})
    event->clear();
}
