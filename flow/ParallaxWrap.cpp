/*
 * Takes the nearest whole number of periods off y: with period 10, 17 becomes -3.
 */
#include "flow/ParallaxWrap.h"

#include <cmath>

#include "engine/scene_object.h"

void ParallaxWrap::lateUpdate() {
  if (period <= 0) return;
  float& y = object().localPosition.y;
  float turns = std::floor(y / period + 0.5f);
  if (turns != 0) y -= turns * period;
}
