#pragma once
// The press the board reads each frame: the primary button or touch, or a press made by the keyboard
// (down, held one frame, up) at a point on the screen.
#include "engine/input.h"
#include "engine/math.h"

struct BoardPress {
  bool began = false;  // went down this frame
  bool held = false;   // is down now
  bool ended = false;  // went up this frame
  eng::Vec2 screen{};  // screen pixels
};

class PressSource {
 public:
  // This frame's press. A real press wins over a keyboard press in progress, which it cancels.
  BoardPress next(const eng::Input& input);
  // Queue a press-and-release at a screen point, played over the next three frames.
  void pressAt(eng::Vec2 screen);
  bool keyboardPressPending() const { return phase_ != 0; }

 private:
  int phase_ = 0;  // 0 idle, 1 down next, 2 held next, 3 up next
  eng::Vec2 point_{};
};
