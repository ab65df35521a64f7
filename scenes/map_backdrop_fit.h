#pragma once
// The map's backdrop is made only as far as the window shows it: the part of the whole backdrop around its
// middle that the camera sees, made again (in the light SetBackground picked) when the window changes shape.
// It sits on the backdrop, beside its SetBackground and MultiResolution.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite.h"

class MapBackdropFit : public eng::Component {
 public:
  int worldNumber = 1;
  eng::Vec2 whole{5.4f, 11.f};  // the backdrop's size in its own units

  // What of the backdrop a window of this size shows, in its own units (the map camera's zoom and the
  // backdrop's stretch across are the window's).
  static eng::Vec2 seenPart(eng::Vec2 screen, eng::Vec2 whole);
  // Sets the backdrop's size and its pictures, one in each light, for the window as it is now; the one
  // shown stays in its light.
  void fit();

  double wakeAfter() const override { return eng::kNoWake; }  // a resized window wakes the loop itself

 protected:
  void update() override;

 private:
  eng::Vec2 fittedTo_{};
};
