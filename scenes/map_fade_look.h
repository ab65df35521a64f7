#pragma once
// Dims the map behind the fade layer while it blocks touches (a pop-up is open), and shows nothing otherwise.
#include "engine/component.h"

class MapFadeLook : public eng::Component {
 public:
  float dimAlpha = 0.7f;

  double wakeAfter() const override { return eng::kNoWake; }  // the fade changes in frames run anyway

 protected:
  void lateUpdate() override;
};
