#pragma once
// A help panel: pages shown one at a time in ImgGUI, paged both ways with wrap-around, with one indicator
// per page. Each page's caption (the pictures hold no words) is shown in the TxtGUI lines, split at "\n".
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/ui.h"

class HelpManager : public eng::Component {
 public:
  eng::Ref<eng::UiImage> ImgGUI;
  std::vector<eng::Ref<eng::UiToggle>> arrObjShowCurPage;  // indicators, in page order
  std::vector<eng::Sprite> arrSpriteGUI;                   // the pages, in order
  std::vector<std::string> arrTextGUI;                     // their captions
  std::vector<eng::Ref<eng::UiText>> TxtGUI;               // the caption's lines
  int curNum = 0;

  void OnClickButton_Next();
  void OnClickButton_Pre();
  void OnClickBtn_Close();
  // Puts other pages in and shows the first of them (a panel whose pages depend on what the level met).
  void SetPages(std::vector<eng::Sprite> sprites, std::vector<std::string> texts);

 protected:
  void start() override;
  // In the play scene the board waits while the help is read: a pause hold, closed by the back key.
  void onEnable() override;
  void onDisable() override;

 private:
  void turnTo(int page);
  void showPage();
};
