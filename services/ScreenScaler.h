#pragma once
// What the two object scalers share: the object's scale as the scene gave it, and fitting it again whenever
// the window's size changes.
#include "engine/component.h"
#include "engine/math.h"
#include "services/ScreenShare.h"

class ScreenScaler : public eng::Component {
 public:
  float baseRatio = 0;
  float percentScale = 1;

  double wakeAfter() const override { return eng::kNoWake; }  // a resized window wakes the loop itself

 protected:
  void start() override;
  void update() override;
  // The design shape it measures the window against.
  virtual eng::Vec2 designShape() const = 0;
  // The object's scale for this window, from the scale the scene gave it.
  virtual eng::Vec3 fittedScale(eng::Vec3 designScale) const = 0;

 private:
  void fit();
  eng::Vec3 designScale_{1, 1, 1};
  eng::Vec2 fittedTo_{};
};
