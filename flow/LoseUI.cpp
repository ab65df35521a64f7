#include "flow/LoseUI.h"

#include <string>

#include "engine/device.h"
#include "engine/prefs.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "services/GameConfig.h"

void LoseUI::onEnable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(false);
}

void LoseUI::onDisable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(true);
}

void LoseUI::start() {
  bool arcade = PLayerInfo::MODE == 1;
  int level = PLayerInfo::MapPlayer.Level;
  if (auto* config = GameConfig::Instance())
    config->GAnalytic_HitEvent_LevelComplete(eng::deviceModel() + (arcade ? "_Arcade_Lose_" : "_Classic_Lose_") +
                                             std::to_string(level));
  auto* info = PLayerInfo::Info.get();
  int score = info ? info->Score : 0;
  // A Classic total counts every level climbed before this one.
  playerScore = arcade ? score : score + level * Timer::ClassicBaseScore - Timer::ClassicBaseScore;
  if (Score) Score->text = std::to_string(playerScore);
  int best = getBestScore(playerScore);
  if (Best) Best->text = std::to_string(best);
}

int LoseUI::getBestScore(int score) {
  Player& record = PLayerInfo::MapPlayer;
  if (PLayerInfo::MODE != 1 && record.HightScore < score) {
    record.HightScore = score;
    eng::prefs().setInt(PLayerInfo::KEY_CLASSIC_HISCORE, score);
  }
  return record.HightScore;
}
