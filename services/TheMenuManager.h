#pragma once
// A menu panel: its close button hides it. In the play scene the board waits while it is shown (the clock
// and the jewels stop, the banner gives way; the game state stays as it is) and the back key closes it.
#include "engine/component.h"

class TheMenuManager : public eng::Component {
 public:
  void OnClickBtn_Close();

 protected:
  void onEnable() override;
  void onDisable() override;
};
