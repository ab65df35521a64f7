/*
 * Disables the animation that amin refers to, or does nothing without one.
 */
#include "play/glass.h"

#include "engine/animation.h"

void glass::DisableAnimator() {
  if (eng::Animation* anim = amin.get()) anim->setEnabled(false);
}
