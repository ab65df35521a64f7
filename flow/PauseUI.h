#pragma once
// On the pause panel: the banner gives way while the panel is shown.
#include "engine/component.h"

class PauseUI : public eng::Component {
 protected:
  void onEnable() override;
  void onDisable() override;
};
