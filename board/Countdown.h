#pragma once
// A component that is switched off while idle and, switched on, counts DELAY down once per frame and acts
// when it runs out: the drop and refill, and the no-move check. Whoever arms it sets DELAY and switches it on.
#include "engine/component.h"

class Countdown : public eng::Component {
 public:
  float DELAY = 0.f;

 protected:
  void update() final;
  double wakeAfter() const final { return DELAY > 0 ? DELAY : 0; }
  // DELAY has run out (0 or less) in this frame.
  virtual void elapsed() = 0;
};
