#pragma once
// The buttons of the information screen, and the home screen's way to it: back home, rate, the publisher's
// apps in the store, help (time stopped while it is open), more games.
#include <string>

#include "engine/component.h"

namespace eng {
class SceneObject;
}

class TheButtonManager;

class TheBachBtnInfoScene : public eng::Component {
 public:
  void OnClickOpenInfo_HomeScene();
  void OnClickButtonBack_InfoScene();
  void OnClickRate();
  void OnClickButton_MoreGame();
  void OnClickButton_OpenHelp(eng::SceneObject* objMenuHelp);
  // Sits with a TheButtonManager on the help's close button, which closes with the panel's animation.
  void OnClickButton_CloseHelp(eng::SceneObject* objMenu);
  void OnClickBtn_ActiveObj(eng::SceneObject* objTmp);
  void OnClick_BtnMoreGame();
  void OnClick_BtnAdsGame();
};
