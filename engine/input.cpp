#include "engine/input.h"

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
  size_t i = size_t(k);
  keysRepeated[i] = repeat && (!keysDown[i] || keysRepeated[i]);
  keysDown[i] = true;
}

void Input::nextFrame() {
  events_.clear();
  wheel = {};
  backDown = focusLost = false;
  keysDown.fill(false);
  keysRepeated.fill(false);
}

}  // namespace eng
