#pragma once
// The loading scene: splash, the fades, the loading screen and its bar, then "HomeScene".
#include <functional>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class LoadingSceneScript : public eng::Component {
 public:
  eng::Ref<eng::UiImage> imgSplash;
  eng::Ref<eng::UiImage> imgBG;
  eng::Ref<eng::UiImage> imgLoadingBar;
  eng::Ref<eng::SceneObject> objLoadingText;
  eng::Ref<eng::SceneObject> objLoadingBG;
  eng::Ref<eng::UiImage> imgFade;
  std::function<void()> onLoadingShown;  // scene data shown together with the loading screen

  static constexpr int kLoadingSteps = 120;
  int loadingStepsDone() const { return steps_; }

  eng::Routine IEFadeIn();
  eng::Routine IEFadeOut();
  eng::Routine IELoading();

 protected:
  void start() override;

 private:
  eng::Routine Sequence();
  eng::Routine RevealSplash();
  void setFade(float alpha);
  int steps_ = 0;
};
