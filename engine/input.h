#pragma once
// What the player did this frame. The backends fill it; tests inject it.
//
// The press (mouse left, first touch) is kept as the frame's events in the order they happened, so a tap
// whose press and release fall within one frame, or a release followed by a new press, reaches the game
// whole and in order. Keys are this frame's flags.
#include <array>
#include <vector>

#include "engine/math.h"

namespace eng {

// Pause: a gamepad's Start. A gamepad's d-pad and stick are the arrows, A is Enter, B the back key.
enum class Key { Left, Right, Up, Down, Space, Enter, Pause, PageUp, PageDown, Count };

enum class PointerAction {
  Down,    // the press began
  Move,    // the held press moved
  Up,      // the press ended here
  Cancel,  // the press ended without a release we could see (the window lost the focus)
};

struct PointerEvent {
  PointerAction action;
  Vec2 at;                 // screen pixels, origin top-left, y down
  bool takenByUi = false;  // Down only: a UI element took this press, so colliders and the board leave it
  bool operator==(const PointerEvent&) const = default;
};

class Input {
 public:
  // What the backends and tests report, in the order it happened.
  void press(Vec2 at);
  void moveTo(Vec2 at);  // the pointer's place; a Move event only while the press is held
  void release(Vec2 at);
  void release() { release(pointer_); }
  void cancelPress();

  const std::vector<PointerEvent>& pointerEvents() const { return events_; }
  void takeByUi(size_t event) { events_.at(event).takenByUi = true; }
  Vec2 pointer() const { return pointer_; }  // where the pointer is now
  bool pressHeld() const { return held_; }    // the press is down at the end of the frame

  // The mouse wheel (or a touchpad's two-finger scroll) this frame, in wheel steps: y > 0 turned away from
  // the player (scrolls up), x > 0 to the right. The UI's scroll views take it where the pointer is over them
  // (World::takeWheelForUi clears it for the rest of the game); maps and the like read what is left.
  Vec2 wheel;
  bool backDown = false;   // the back key (Escape) went down this frame
  bool focusLost = false;  // the window lost the input focus this frame
  std::array<bool, size_t(Key::Count)> keysDown{};  // went down this frame
  // Of those, the ones that are a held key repeating (arrows only), not a new press.
  std::array<bool, size_t(Key::Count)> keysRepeated{};

  bool keyDown(Key k) const { return keysDown[size_t(k)]; }
  bool keyRepeated(Key k) const { return keysRepeated[size_t(k)]; }
  // A new press, or a held key repeating; a new press in the same frame wins over a repeat.
  void keyPress(Key k, bool repeat = false);

  // Carry the held press and the pointer into the next frame and clear this frame's events.
  void nextFrame();

 private:
  std::vector<PointerEvent> events_;
  Vec2 pointer_;
  bool held_ = false;
};

}  // namespace eng
