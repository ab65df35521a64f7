#pragma once
// What the player did this frame. The backends fill it; tests inject it.
#include <array>

#include "engine/math.h"

namespace eng {

enum class Key { Left, Right, Up, Down, Space, Enter, Count };

struct Input {
  Vec2 pointer;            // screen pixels, origin top-left, y down
  bool pressDown = false;  // the primary button (mouse left, first touch) went down this frame
  bool pressHeld = false;  // it is down now
  bool pressUp = false;    // it went up this frame
  bool backDown = false;   // the back key (Escape) went down this frame
  bool focusLost = false;  // the window lost the input focus this frame
  std::array<bool, size_t(Key::Count)> keysDown{};  // went down this frame

  bool keyDown(Key k) const { return keysDown[size_t(k)]; }

  // Carry the held state into the next frame and clear the one-frame events.
  void nextFrame() {
    pressDown = pressUp = backDown = focusLost = false;
    keysDown.fill(false);
  }
};

}  // namespace eng
