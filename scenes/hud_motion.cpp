/*
 * Plays a short scale or alpha animation whenever the object is enabled. The first time, onEnable
 * adds an Animation holding the clip built for `kind`; later showings find that component and play
 * the same clip by name. A change of `kind` after that has no effect, while `unscaledTime` is
 * copied at each showing.
 */
#include "scenes/hud_motion.h"

#include "engine/animation.h"
#include "engine/scene_object.h"

namespace {

constexpr const char* kClipName = "HudMotion";

eng::Curve curve(eng::AnimProperty property, std::vector<eng::Keyframe> keys, eng::Ease ease) {
  return eng::Curve{"", property, std::move(keys), ease};
}

eng::Clip makeClip(HudMotion::Kind kind) {
  using eng::AnimProperty;
  eng::Clip clip;
  clip.name = kClipName;
  switch (kind) {
    case HudMotion::Kind::PopIn:
      // Grows in with a small overshoot.
      clip.length = 0.3f;
      for (auto axis : {AnimProperty::ScaleX, AnimProperty::ScaleY})
        clip.curves.push_back(curve(axis, {{0.f, 0.4f}, {0.18f, 1.08f}, {0.3f, 1.f}}, eng::Ease::Out));
      break;
    case HudMotion::Kind::Pulse:
      clip.length = 0.8f;
      // The first and last keys are equal and the last falls on the clip's length, so the loop
      // joins without a jump.
      clip.loop = true;
      for (auto axis : {AnimProperty::ScaleX, AnimProperty::ScaleY})
        clip.curves.push_back(curve(axis, {{0.f, 1.f}, {0.4f, 1.1f}, {0.8f, 1.f}}, eng::Ease::InOut));
      break;
    case HudMotion::Kind::Blink:
      clip.length = 0.7f;
      clip.loop = true;
      clip.curves.push_back(curve(AnimProperty::Alpha, {{0.f, 1.f}, {0.35f, 0.3f}, {0.7f, 1.f}}, eng::Ease::InOut));
      break;
  }
  return clip;
}

}  // namespace

void HudMotion::onEnable() {
  auto* animation = getComponent<eng::Animation>();
  if (!animation) {
    animation = &object().addComponent<eng::Animation>();
    animation->addClip(makeClip(kind));
  }
  animation->unscaledTime = unscaledTime;
  animation->play(kClipName);
}
