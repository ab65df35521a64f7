#pragma once
// The comfort switches of the settings panel, stored in the preference store and read as each level starts:
// reduced flashes (no full-screen flash, fewer fireworks, no blinking warning, for players sensitive to
// flashing light) and the numeric clock (the seconds left written on the time bar).
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class ComfortSettings : public eng::Component {
 public:
  // Ints, 1 on, 0 (or missing) off.
  static constexpr const char* KEY_REDUCED_FLASHES = "REDUCED_FLASHES";
  static constexpr const char* KEY_NUMERIC_CLOCK = "NUMERIC_CLOCK";

  static bool reducedFlashes();
  static bool numericClock();

  // The toggle shows the effect as it plays: on while the flashes are full, off once they are reduced.
  eng::Ref<eng::UiToggle> m_pTogFlashes;
  eng::Ref<eng::UiToggle> m_pTogClock;  // on while the seconds are shown

  void SetButtonState();
  // Bound to the toggles' changes. Showing the stored state changes them too: a value already stored is
  // that echo, not the player's.
  void BFlashes(bool on);
  void BClock(bool on);

 protected:
  void start() override;
};
