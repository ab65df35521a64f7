#pragma once
// Keeps its object facing the camera and level: the camera looks straight at the map, so what is left to do
// is to undo any turn its parents give it.
#include "engine/component.h"

class LookAtCameraBehaviour : public eng::Component {
  double wakeAfter() const override { return eng::kNoWake; }  // its parents turn only in frames run anyway

 protected:
  void update() override;
};
