#pragma once
// The lose panel: the score and the best score. In Classic mode it keeps the best Classic total.
#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class LoseUI : public eng::Component {
 public:
  eng::Ref<eng::UiText> Score;
  eng::Ref<eng::UiText> Best;
  int64_t playerScore = 0;

  int getBestScore(int64_t score);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
};
