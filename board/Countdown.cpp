/*
 * Once DELAY runs out, elapsed() repeats every frame until re-armed or disabled.
 */
#include "board/Countdown.h"

#include "engine/world.h"

void Countdown::update() {
  DELAY -= world().time().delta;
  if (DELAY > 0) return;
  elapsed();
}
