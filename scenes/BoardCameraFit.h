#pragma once
// Keeps the play camera's scale in step with the UI canvas: one board cell is always 60 design units,
// so the board fills the rectangle the HUD leaves for it, whatever the window's shape.
#include "engine/component.h"

namespace scenes {

class BoardCameraFit : public eng::Component {
 public:
  static constexpr float kUnitsPerCell = 60.f;

 protected:
  void awake() override;
  void lateUpdate() override;
  double wakeAfter() const override { return eng::kNoWake; }  // a new window size comes with an event

 private:
  void fit();
};

}  // namespace scenes
