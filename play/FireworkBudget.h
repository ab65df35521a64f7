#pragma once
// Fewer fireworks, for players sensitive to flashing light: jewel bursts and sparkles are thinned to one in
// three, and no more than kAtOnce effects of any kind are on the screen together. Bursts and sparkles leave
// the last place free, so that the explosion of a Boom or the sweep of a row or column jewel still shows.
#include <array>
#include <vector>

#include "engine/ref.h"
#include "engine/scene_object.h"

class FireworkBudget {
 public:
  enum class Kind { Burst, Sparkle, Explosion, Arrow };
  static constexpr int kAtOnce = 4;
  static constexpr int kThinnedEvery = 3;

  // Counts the call; true when this one may show its effect now.
  bool allow(Kind kind);
  // The effect shown: it takes its place until it is destroyed.
  void track(eng::SceneObject& effect);
  int onScreen();

 private:
  static bool thinned(Kind kind) { return kind == Kind::Burst || kind == Kind::Sparkle; }

  std::array<int, 4> calls_{};
  std::vector<eng::Ref<eng::SceneObject>> shown_;
};
