#pragma once
// The rate-us buttons of the home screen and of the pause panel: this app's store page, without a click.
#include "engine/component.h"

class ButtonManager : public eng::Component {
 public:
  void OnClickButton_RateUs_SceneMain();
  void OnClickButton_RateUs_SceneGamePlay_Pause();
};
