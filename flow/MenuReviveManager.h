#pragma once
// The revive panel: offers 135 s more for a rewarded video when the clock runs out. While it is shown the
// level is paused (its hold on BoardFreeze); the back key declines the offer.
#include "engine/component.h"

class MenuReviveManager : public eng::Component {
 public:
  void OnClickBtn_Revive();
  void OnClickBtn_No();

 protected:
  void onEnable() override;
  void onDisable() override;
};
