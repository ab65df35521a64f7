#pragma once
// The lose panel: the score and the best score, and a few words by how close the level came (LoseCheer.h).
// In Classic mode it keeps the best Classic total.
#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "flow/LoseCheer.h"

class LoseUI : public eng::Component {
 public:
  eng::Ref<eng::UiText> Score;
  eng::Ref<eng::UiText> Best;
  eng::Ref<eng::UiText> Cheer;
  int64_t playerScore = 0;

  int getBestScore(int64_t score);
  static LevelProgress progressOfLevel();  // of the level being lost, from the play controller and the score

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
};
