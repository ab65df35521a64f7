#pragma once
// The press the board reads each frame: the primary button or touch, or a press made by the keyboard
// (down, held one frame, up) at a point on the screen.
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

struct BoardPress {
  bool began = false;  // went down at this step
  bool held = false;   // is down now
  bool ended = false;  // went up at this step
  eng::Vec2 screen{};  // screen pixels
};

class PressSource {
 public:
  // This frame's steps of the press, in order: a press and its release within one frame are both there,
  // and a release is held at its place first (the finger was there until it lifted). While a press is held
  // without news, one held step at the pointer. Presses a UI element took are left out. A real press wins
  // over a keyboard press in progress, which it cancels.
  std::vector<BoardPress> next(const eng::Input& input);
  // Queue a press-and-release at a screen point, played over the next three frames.
  void pressAt(eng::Vec2 screen);
  bool keyboardPressPending() const { return phase_ != 0; }

 private:
  void addRealSteps(const eng::Input& input, std::vector<BoardPress>& steps);
  BoardPress keyboardStep();

  int phase_ = 0;  // 0 idle, 1 down next, 2 held next, 3 up next
  eng::Vec2 point_{};
  bool uiPress_ = false;  // the press now held belongs to the UI
};
