/*
 * Fills the lose panel once, in start(): it reports the loss, works out the total, picks the words
 * and settles the best score. progressOfLevel() gathers the facts for loseCheer() from the shared
 * player info and the play controller. Being enabled or disabled tells the rest of the game
 * whether a panel lies over play.
 */
#include "flow/LoseUI.h"

#include <string>

#include "engine/device.h"
#include "engine/prefs.h"
#include "flow/PLayerInfo.h"
#include "flow/PanelOverPlay.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "services/GameConfig.h"

void LoseUI::onEnable() {
  panelOverPlayShown();
}

void LoseUI::onDisable() {
  panelOverPlayHidden();
}

void LoseUI::start() {
  bool arcade = isArcadeMode();
  int level = PLayerInfo::MapPlayer.Level;
  if (auto* config = GameConfig::Instance())
    config->GAnalytic_HitEvent_LevelComplete(eng::deviceModel() + (arcade ? "_Arcade_Lose_" : "_Classic_Lose_") +
                                             std::to_string(level));
  auto* info = PLayerInfo::Info.get();
  int64_t score = info ? info->Score : 0;
  // A Classic total counts every level climbed before this one.
  playerScore = arcade ? score : score + Timer::ClassicTarget(level) - Timer::ClassicBaseScore;
  if (Score) Score->text = std::to_string(playerScore);
  if (Cheer) Cheer->text = loseCheer(progressOfLevel());
  // Has to come before the HUD is updated, as this call may raise the best.
  int best = getBestScore(playerScore);
  if (Best) Best->text = std::to_string(best);
  // The HUD's best above the panel shows the new best as well.
  if (auto* effect = EffectSpawner::effect.get()) effect->SetBest(best);
}

LevelProgress LoseUI::progressOfLevel() {
  LevelProgress p;
  p.arcade = isArcadeMode();
  p.level = PLayerInfo::MapPlayer.Level;
  auto* info = PLayerInfo::Info.get();
  p.score = info ? info->Score : 0;
  p.target = Timer::ClassicTarget(p.level);
  // Without a controller the Arcade fields keep their defaults, no layered cells and -1 rows,
  // which loseCheer() answers with kAnotherGo.
  if (const GameController* play = GameController::action.get()) {
    p.layeredCells = play->layeredCellsAtStart;
    p.layeredLeft = play->CellNotEmpty;
    p.starOut = play->isStar || play->isShowStar;
    p.starRowsToGo = play->starRowsToGo();
  }
  return p;
}

int LoseUI::getBestScore(int64_t score) {
  Player& record = PLayerInfo::MapPlayer;
  // An Arcade score leaves the record alone, and an equal Classic total writes nothing.
  if (!isArcadeMode() && record.HightScore < score) {
    record.HightScore = PLayerInfo::recordedScore(score);
    // Another copy of the game may have stored a better one meanwhile.
    eng::prefs().raiseInt(PLayerInfo::KEY_CLASSIC_HISCORE, record.HightScore);
  }
  return record.HightScore;
}
