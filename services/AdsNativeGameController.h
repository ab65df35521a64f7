#pragma once
// The promotion panel shown with the pause, win and lose panels: one promoted app picked at random each
// time, with its screenshot; a tap opens its store page. With no promoted app it stays hidden.
// One instance lives for the whole run.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class AdsNativeGameController : public eng::Component {
 public:
  static eng::Ref<AdsNativeGameController> Instance;

  eng::Ref<eng::UiImage> m_ImgSS;  // the screenshot; the panel's buttons sit on it
  eng::Ref<eng::UiText> txText;    // the caption
  std::string m_strPackName;
  eng::Ref<eng::UiText> m_txName;  // the app's name on the screenshot

  // For the panels that carry it: shown with them when the device reports a connection, hidden with them.
  static void ShowWithHostPanel();
  static void HideWithHostPanel();

  void EnableAdsGame();
  void OpenAdsGame();
  void DisableAdsGame();
  void OnClickBtn_Yes();
  void OnClickBtn_No();
  void OnClickBtn_Close();

  bool shown() const;

 protected:
  void awake() override;

 private:
  void showParts(bool on);
};
