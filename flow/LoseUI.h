#pragma once
// The lose panel: the score and the best score. In Classic mode it keeps the best Classic total.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class LoseUI : public eng::Component {
 public:
  eng::Ref<eng::UiText> Score;
  eng::Ref<eng::UiText> Best;
  int playerScore = 0;

  int getBestScore(int score);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
};
