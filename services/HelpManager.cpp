/*
 * Turns the pages of a help panel and holds the board while the panel is enabled. Enabling takes
 * the hold and disabling gives it back, so closing only has to deactivate the object. Picture,
 * caption and indicators are all drawn by showPage from curNum, which must be set first.
 */
#include "services/HelpManager.h"

#include "engine/scene_object.h"
#include "flow/BoardFreeze.h"
#include "flow/SoundController.h"

void HelpManager::onEnable() {
  BoardFreeze::take(*this, BoardFreeze::Kind::Pause, [self = eng::Ref<HelpManager>(this)] {
    if (self) self->OnClickBtn_Close();
  });
}

void HelpManager::onDisable() { BoardFreeze::release(*this); }

void HelpManager::start() {
  if (arrSpriteGUI.empty()) return;
  curNum = 0;
  showPage();
}

void HelpManager::showPage() {
  if (curNum < 0 || size_t(curNum) >= arrSpriteGUI.size()) return;
  if (ImgGUI) ImgGUI->sprite = arrSpriteGUI[size_t(curNum)];
  std::string caption = size_t(curNum) < arrTextGUI.size() ? arrTextGUI[size_t(curNum)] : "";
  // Each entry takes one line of the caption: "A\nB" over three entries gives A, B and an empty
  // text. Lines beyond the last entry are not shown.
  for (const eng::Ref<eng::UiText>& line : TxtGUI) {
    size_t end = caption.find('\n');
    if (eng::UiText* text = line.get()) text->text = caption.substr(0, end);
    caption = end == std::string::npos ? "" : caption.substr(end + 1);
  }
  for (size_t i = 0; i < arrObjShowCurPage.size(); ++i)
    if (eng::UiToggle* dot = arrObjShowCurPage[i].get()) dot->setIsOn(int(i) == curNum);
}

void HelpManager::SetPages(std::vector<eng::Sprite> sprites, std::vector<std::string> texts) {
  arrSpriteGUI = std::move(sprites);
  arrTextGUI = std::move(texts);
  curNum = 0;
  showPage();
}

void HelpManager::turnTo(int page) {
  clickSound();
  int count = int(arrSpriteGUI.size());
  if (count < 2) return;
  // Adding count handles the negative remainder: with 4 pages, -1 % 4 is -1, which becomes 3, the
  // last page; page 4 becomes 0.
  curNum = (page % count + count) % count;
  showPage();
}

void HelpManager::OnClickButton_Next() { turnTo(curNum + 1); }
void HelpManager::OnClickButton_Pre() { turnTo(curNum - 1); }

void HelpManager::OnClickBtn_Close() {
  clickSound();
  object().setActive(false);
}
