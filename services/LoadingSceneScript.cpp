#include "services/LoadingSceneScript.h"

#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/world.h"

void LoadingSceneScript::start() {
  // The first frame is black (the fade starts from black), so the splash picture is made after it has been
  // shown: the window appears at once.
  if (imgSplash) {
    imgSplash->object().setActive(false);
    startRoutine(RevealSplash(), "RevealSplash");
  }
  if (imgBG) imgBG->object().setActive(false);
  if (imgLoadingBar) imgLoadingBar->object().setActive(false);
  if (objLoadingText) objLoadingText->setActive(false);
  if (objLoadingBG) objLoadingBG->setActive(false);
  startRoutine(Sequence(), "Sequence");
}

eng::Routine LoadingSceneScript::RevealSplash() {
  co_await eng::EndOfFrame{};
  if (imgSplash) imgSplash->object().setActive(true);
}

eng::Routine LoadingSceneScript::Sequence() {
  startRoutine(IEFadeIn(), "IEFadeIn");
  co_await eng::WaitSeconds{2.5f};
  startRoutine(IEFadeOut(), "IEFadeOut");
  co_await eng::WaitSeconds{2.f};
  // The splash is not shown again: its picture goes before the sounds, music and pictures are made.
  if (imgSplash) {
    imgSplash->object().setActive(false);
    eng::SpriteRegistry::release(imgSplash->sprite);
  }
  // The screen is black now: the long frame of making the sounds, music and pictures is not seen.
  while (eng::Audio::prepareNext() || eng::SpriteRegistry::prepareNext()) {
  }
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
