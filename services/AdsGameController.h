#pragma once
// The exit pop-up: one promoted app picked at random, with its screenshot. Yes opens its store page and the
// pop-up stays, No quits the game, Close hides the pop-up. With no promoted app to show (the list is not
// ready, or promotes nothing) it still opens, as a plain question, so that No still quits.
// One instance lives for the whole run.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class AdsGameController : public eng::Component {
 public:
  static eng::Ref<AdsGameController> Instance;

  eng::Ref<eng::SceneObject> objAdsGameComponent;  // the pop-up
  eng::Ref<eng::UiImage> m_ImgSS;
  std::string m_strPackName;
  eng::Ref<eng::UiText> m_txName;                      // the app's name under its screenshot
  std::vector<eng::Ref<eng::SceneObject>> arrObjApp;   // what shows only with an app
  eng::Ref<eng::SceneObject> objNoApp;                 // what shows instead

  void EnableAdsGame();
  void OpenAdsGame();
  void DisableAdsGame();
  void OnClickBtn_Yes();
  void OnClickBtn_No();
  void OnClickBtn_Close();

  bool showsApp() const { return m_bShowsApp; }

 protected:
  void awake() override;

 private:
  void showApp(bool withApp);
  bool m_bShowsApp = false;
};
