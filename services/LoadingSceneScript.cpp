#include "services/LoadingSceneScript.h"

#include "engine/world.h"

void LoadingSceneScript::start() {
  if (imgBG) imgBG->object().setActive(false);
  if (imgLoadingBar) imgLoadingBar->object().setActive(false);
  if (objLoadingText) objLoadingText->setActive(false);
  if (objLoadingBG) objLoadingBG->setActive(false);
  startRoutine(Sequence(), "Sequence");
}

eng::Routine LoadingSceneScript::Sequence() {
  startRoutine(IEFadeIn(), "IEFadeIn");
  co_await eng::WaitSeconds{2.5f};
  startRoutine(IEFadeOut(), "IEFadeOut");
  co_await eng::WaitSeconds{2.f};
  if (imgBG) imgBG->object().setActive(true);
  if (imgLoadingBar) imgLoadingBar->object().setActive(true);
  if (objLoadingText) objLoadingText->setActive(true);
  if (objLoadingBG) objLoadingBG->setActive(true);
  if (onLoadingShown) onLoadingShown();
  startRoutine(IEFadeIn(), "IEFadeIn");
  co_await eng::WaitSeconds{1.f};
  startRoutine(IELoading(), "IELoading");
}

void LoadingSceneScript::setFade(float alpha) {
  if (imgFade) imgFade->color = {0, 0, 0, alpha};
}

eng::Routine LoadingSceneScript::IEFadeIn() {
  float alpha = 1;
  setFade(alpha);
  while (alpha > 0) {
    alpha -= world().time().delta;
    setFade(alpha < 0 ? 0 : alpha);
    co_await eng::NextFrame{};
  }
}

eng::Routine LoadingSceneScript::IEFadeOut() {
  float alpha = 0;
  setFade(alpha);
  while (alpha < 1) {
    alpha += world().time().delta;
    setFade(alpha > 1 ? 1 : alpha);
    co_await eng::NextFrame{};
  }
}

eng::Routine LoadingSceneScript::IELoading() {
  const float step = 1.f / float(kLoadingSteps);
  for (steps_ = 0; steps_ < kLoadingSteps;) {
    if (imgLoadingBar) imgLoadingBar->fillAmount += step;
    co_await eng::EndOfFrame{};
    ++steps_;
  }
  world().loadScene("HomeScene");
}
