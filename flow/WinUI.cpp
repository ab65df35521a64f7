/*
 * Fills the win panel once when it starts and stores the result. start() reads the running score,
 * raises the best score and the stars in the shared map record, and only then calls SaveData(),
 * which copies that record into the stored list. The star and rate-menu routines run on after that
 * and change only what is displayed.
 */
#include "flow/WinUI.h"

#include <cmath>
#include <string>

#include "engine/device.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/PanelOverPlay.h"
#include "flow/PlayerUtils.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "services/GameConfig.h"

int WinUI::starsForScore(int score) { return DataLoader::getGameStar(score); }

void WinUI::onEnable() {
  panelOverPlayShown();
}

void WinUI::onDisable() {
  panelOverPlayHidden();
}

void WinUI::start() {
  auto* timer = Timer::timer.get();
  if (timer && timer->IsShowRateAtLevel()) startRoutine(IEWaitToShowMenuRate(), "IEWaitToShowMenuRate");
  const char* mode = isArcadeMode() ? "_Arcade_Win_" : "_Classic_Win_";
  if (auto* config = GameConfig::Instance())
    config->GAnalytic_HitEvent_LevelComplete(eng::deviceModel() + mode + std::to_string(PLayerInfo::MapPlayer.Level));

  float timeLeft = timer ? timer->GameTime : 0.f;
  // Display only, since the win sequence has already added these points to the score: 12.5 seconds
  // left show as 6250.
  if (TimeBonus) TimeBonus->text = std::to_string(std::abs(int(timeLeft * 500)));
  auto* info = PLayerInfo::Info.get();
  playerScore = info ? info->Score : 0;
  PLayerInfo::m_iLevelWinCount += 1;

  if (Score) Score->text = std::to_string(playerScore);
  int best = getBestScore(playerScore);
  if (Best) Best->text = std::to_string(best);
  // The HUD's best above the panel shows the new best as well.
  if (auto* effect = EffectSpawner::effect.get()) effect->SetBest(best);
  star = getGameStar(playerScore);
  startRoutine(StarAnimation(star), "StarAnimation");
  SaveData();
}

int WinUI::getBestScore(int64_t score) {
  Player& record = PLayerInfo::MapPlayer;
  // The record is only ever raised; a lower or equal score leaves it alone.
  if (record.HightScore < score) record.HightScore = PLayerInfo::recordedScore(score);
  return record.HightScore;
}

int WinUI::getGameStar(int64_t score) {
  int earned = starsForScore(PLayerInfo::recordedScore(score));
  Player& record = PLayerInfo::MapPlayer;
  if (record.Stars < earned) record.Stars = earned;
  // Returns the stars of this run, not of the record: a two-star run on a level that holds three
  // returns 2 and keeps the 3.
  return earned;
}

void WinUI::SaveData() {
  const Player& record = PLayerInfo::MapPlayer;
  // Only Arcade levels have records; a Classic climb keeps its best in its own key.
  if (!isArcadeMode() || record.Level < 1 || record.Level > GameConfig::LEVEL_MAX) {
    eng::Log::warning(eng::format("Level {} has no Arcade record: the win is not saved", record.Level));
    return;
  }
  // Must come before the write below: Save() gets the whole list, so the other levels have to be
  // in it.
  DataLoader::LoadRecordsIfMissing();
  std::vector<Player>& records = DataLoader::MyData;
  // Levels count from 1 and the list from 0: level 5 goes into slot 4, and slot 5 is already level
  // 6. The last level has no such next slot, hence the test below.
  records[size_t(record.Level - 1)] = record;
  if (record.Level < GameConfig::LEVEL_MAX) {
    records[size_t(record.Level)].Locked = false;
    eng::prefs().setInt(DataLoader::KEY_LASTLEVEL, record.Level + 1);
    CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROME_PLAY_NEXT;
  }
  PlayerUtils().Save(records);
}

eng::Routine WinUI::StarAnimation(int count) {
  for (int i = 0; i < count; ++i) {
    // A count above the number of star objects skips the missing ones but still waits for each.
    if (size_t(i) < Stargold.size() && Stargold[size_t(i)]) Stargold[size_t(i)]->setActive(true);
    co_await eng::WaitSeconds{STAR_INTERVAL};
  }
}

eng::Routine WinUI::IEWaitToShowMenuRate() {
  co_await eng::WaitSeconds{RATE_DELAY};
  if (objMenuRate) objMenuRate->setActive(true);
}
