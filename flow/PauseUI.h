#pragma once
// On the pause panel: while it is shown the board is paused (its hold on BoardFreeze; the back key resumes)
// and the banner gives way.
#include "engine/component.h"

class PauseUI : public eng::Component {
 protected:
  void onEnable() override;
  void onDisable() override;
};
