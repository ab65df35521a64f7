#pragma once
// What the player did this frame. The backends fill it; tests inject it.
//
// The press (mouse left, first touch) and the keys are kept as the frame's events in the order they happened,
// so a tap whose press and release fall within one frame, a release followed by a new press, or a key pressed
// twice on a slow frame, reaches the game whole and in order.
#include <vector>

#include "engine/math.h"

namespace eng {

// Pause: a gamepad's Start. Back: Escape, Android's back key, a gamepad's B. A gamepad's d-pad and stick are
// the arrows, A is Enter.
enum class Key { Left, Right, Up, Down, Space, Enter, Pause, PageUp, PageDown, Back, Count };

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

struct KeyEvent {
  Key key;
  bool repeat = false;  // a held key repeating (arrows, Page Up / Down), not a new press
  bool operator==(const KeyEvent&) const = default;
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
  bool focusLost = false;  // the window lost the input focus this frame

  // A new press, or a held key repeating. Every new press counts; a repeat counts only as the key's first
  // event in the frame, so that a held key on a slow frame moves one step, not a pile of them.
  void keyPress(Key k, bool repeat = false);
  const std::vector<KeyEvent>& keyEvents() const { return keys_; }
  int keyPresses(Key k) const;  // this frame's events of that key, repeats included
  bool keyDown(Key k) const { return keyPresses(k) > 0; }
  bool keyRepeated(Key k) const;  // its only event this frame is a repeat

  // Carry the held press and the pointer into the next frame and clear this frame's events.
  void nextFrame();

 private:
  std::vector<PointerEvent> events_;
  std::vector<KeyEvent> keys_;
  Vec2 pointer_;
  bool held_ = false;
};

}  // namespace eng
