#pragma once
// The home screen's controller: an interstitial and a screen hit when the screen wakes, the menu music when
// it starts, and the back key quits at once.
#include "engine/component.h"

class Home : public eng::Component {
 public:
  void ExitOK();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  double wakeAfter() const override { return eng::kNoWake; }  // only the back key
};
