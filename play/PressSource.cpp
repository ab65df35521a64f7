/*
 * Turns pointer events, or a press queued by pressAt, into ordered steps for the board. Real input
 * is looked at first and resets the queued press; only without it does keyboardStep advance by one
 * phase per call.
 */
#include "play/PressSource.h"

std::vector<BoardPress> PressSource::next(const eng::Input& input) {
  std::vector<BoardPress> steps;
  if (!input.pointerEvents().empty() || input.pressHeld()) {
    phase_ = 0;
    addRealSteps(input, steps);
  } else if (phase_ != 0) {
    steps.push_back(keyboardStep());
  }
  return steps;
}

void PressSource::addRealSteps(const eng::Input& input, std::vector<BoardPress>& steps) {
  using eng::PointerAction;
  for (const eng::PointerEvent& e : input.pointerEvents()) {
    // The Down event decides for the whole press, so its later moves and release are dropped too
    // if the UI took it.
    if (e.action == PointerAction::Down) uiPress_ = e.takenByUi;
    if (uiPress_) continue;
    switch (e.action) {
      case PointerAction::Down: steps.push_back({true, true, false, e.at}); break;
      case PointerAction::Move: steps.push_back({false, true, false, e.at}); break;
      case PointerAction::Up:
        steps.push_back({false, true, false, e.at});
        steps.push_back({false, false, true, e.at});
        break;
      case PointerAction::Cancel: steps.push_back({false, false, true, e.at}); break;
    }
  }
  if (input.pointerEvents().empty() && !uiPress_) steps.push_back({false, true, false, input.pointer()});
}

BoardPress PressSource::keyboardStep() {
  switch (phase_) {
    case 1:
      phase_ = 2;
      return {true, true, false, point_};
    case 2:
      phase_ = 3;
      return {false, true, false, point_};
    default:
      phase_ = 0;
      return {false, false, true, point_};
  }
}

void PressSource::pressAt(eng::Vec2 screen) {
  // Three calls of next without real input then give down, held and up, all at this point.
  point_ = screen;
  phase_ = 1;
}
