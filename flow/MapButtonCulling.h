#pragma once
// Draws only the level buttons near the map's camera (Map::setDrawn): a world's 500 buttons drawn in every
// frame would make each frame of a still or scrolling map look through thousands of pictures. It sits on the
// buttons' parent and looks again once the camera has moved a little, or when new buttons have been made.
#include <cmath>

#include "engine/component.h"

class MapButtonCulling : public eng::Component {
 public:
  static constexpr float kMargin = 1.5f;  // map units beyond the camera's view that are still drawn
  static constexpr float kMoveBeforeLooking = 0.5f;  // map units the camera moves before buttons are looked at

  // Its work comes in the frames that move the camera or make buttons, which run anyway.
  double wakeAfter() const override { return eng::kNoWake; }

 protected:
  void lateUpdate() override;

 private:
  float lookedAtY_ = NAN;
  int buttonsSeen_ = -1;
};
