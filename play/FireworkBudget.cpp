/*
 * Admits effects by a call count per kind and by the number still alive, which is read from
 * references that empty once their object is destroyed.
 */
#include "play/FireworkBudget.h"

#include <algorithm>

int FireworkBudget::onScreen() {
  std::erase_if(shown_, [](const eng::Ref<eng::SceneObject>& effect) { return !effect; });
  return int(shown_.size());
}

bool FireworkBudget::allow(Kind kind) {
  int& calls = calls_[size_t(kind)];
  bool due = !thinned(kind) || calls % kThinnedEvery == 0;
  ++calls;
  // A call refused for lack of room has still been counted: if call 3 finds the screen full, the
  // next chance is call 6.
  return due && onScreen() < (thinned(kind) ? kAtOnce - 1 : kAtOnce);
}

void FireworkBudget::track(eng::SceneObject& effect) {
  onScreen();  // forgets the effects already gone
  shown_.push_back(eng::Ref<eng::SceneObject>(effect));
}
