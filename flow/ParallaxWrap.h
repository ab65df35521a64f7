#pragma once
// A backdrop layer that repeats every `period` units upwards, kept in view however far the parallax has moved
// it: its local y is brought back into [-period / 2, period / 2) by whole periods, which shows the same picture.
#include "engine/component.h"

class ParallaxWrap : public eng::Component {
 public:
  float period = 10.f;

  double wakeAfter() const override { return eng::kNoWake; }  // moved only by the parallax

 protected:
  void lateUpdate() override;
};
