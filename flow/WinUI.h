#pragma once
// The win panel: the final score, the time bonus, the best score and the stars earned, shown one by one.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

class WinUI : public eng::Component {
 public:
  static constexpr float STAR_INTERVAL = 0.7f;
  static constexpr float RATE_DELAY = 1.f;

  std::vector<eng::Ref<eng::SceneObject>> Stargold;  // hidden until their turn
  eng::Ref<eng::UiText> Score;
  eng::Ref<eng::UiText> TimeBonus;
  eng::Ref<eng::UiText> Best;
  int64_t playerScore = 0;
  int star = 0;
  eng::Ref<eng::SceneObject> objMenuRate;

  int getBestScore(int64_t score);
  int getGameStar(int64_t score);
  // The level's record into the list, the next level opened, all saved.
  void SaveData();
  eng::Routine StarAnimation(int star);
  eng::Routine IEWaitToShowMenuRate();

  // 3 stars at 80000 points, 2 at 60000, otherwise 1.
  static int starsForScore(int score);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
};
