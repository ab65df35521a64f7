#include "play/PressSource.h"

BoardPress PressSource::next(const eng::Input& input) {
  if (input.pressDown || input.pressHeld || input.pressUp) {
    phase_ = 0;
    return {input.pressDown, input.pressHeld, input.pressUp, input.pointer};
  }
  switch (phase_) {
    case 1:
      phase_ = 2;
      return {true, true, false, point_};
    case 2:
      phase_ = 3;
      return {false, true, false, point_};
    case 3:
      phase_ = 0;
      return {false, false, true, point_};
    default:
      return {false, false, false, input.pointer};
  }
}

void PressSource::pressAt(eng::Vec2 screen) {
  point_ = screen;
  phase_ = 1;
}
