#pragma once
// The rate menu the win panel shows on the rate levels: rate now (the menu stays), not now, or never again.
#include "engine/component.h"

class MenuRate : public eng::Component {
 public:
  static constexpr const char* KEY_NEVER_RATE = "SetNerverRate";

  void OnClickBtnYes();
  void OnClickBtnYesMapScene();
  void OnClickBtnNerver();
  void OnClickBtnNo();
  void OnClickBtnClose();

 private:
  void hide();
};
