#pragma once
// A little life for HUD pieces: whenever the object is shown it plays its motion, a pop-in for banners
// and panels, or a looping pulse or blink for warnings and effects.
#include "engine/component.h"

class HudMotion : public eng::Component {
 public:
  enum class Kind { PopIn, Pulse, Blink };
  explicit HudMotion(Kind k = Kind::PopIn) : kind(k) {}
  Kind kind;
  bool unscaledTime = false;  // plays while the time scale is 0 (a help panel over a stopped screen)

 protected:
  void onEnable() override;
};
