#pragma once
// Opens the cross-promotion screens without a click: the more-games list and the promoted-game pop-up.
#include "engine/component.h"

class DemoControllerBtn : public eng::Component {
 public:
  void OnClick_BtnMoreGame();
  void OnClick_BtnAdsGame();
};

// The same two, for any button (TheBachBtnInfoScene has them too). False when the screen is not there.
bool openMoreGames();
bool openAdsGame();
