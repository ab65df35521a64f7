#include "engine/input.h"

#include <algorithm>

namespace eng {

void Input::press(Vec2 at) {
  if (held_) cancelPress();  // the last press's end never reached us
  pointer_ = at;
  held_ = true;
  events_.push_back({PointerAction::Down, at});
}

void Input::moveTo(Vec2 at) {
  pointer_ = at;
  if (!held_) return;
  // Only the latest place between two changes of the press matters: a burst of motion stays one event.
  if (!events_.empty() && events_.back().action == PointerAction::Move) events_.back().at = at;
  else events_.push_back({PointerAction::Move, at});
}

void Input::release(Vec2 at) {
  if (!held_) return;
  pointer_ = at;
  held_ = false;
  events_.push_back({PointerAction::Up, at});
}

void Input::cancelPress() {
  if (!held_) return;
  held_ = false;
  events_.push_back({PointerAction::Cancel, pointer_});
}

void Input::keyPress(Key k, bool repeat) {
  if (repeat && keyDown(k)) return;
  keys_.push_back({k, repeat});
}

int Input::keyPresses(Key k) const {
  return int(std::count_if(keys_.begin(), keys_.end(), [k](const KeyEvent& e) { return e.key == k; }));
}

bool Input::keyRepeated(Key k) const {
  auto first = std::find_if(keys_.begin(), keys_.end(), [k](const KeyEvent& e) { return e.key == k; });
  return first != keys_.end() && first->repeat && keyPresses(k) == 1;
}

void Input::nextFrame() {
  events_.clear();
  wheel = {};
  focusLost = false;
  keys_.clear();
}

}  // namespace eng
