#include "flow/WinUI.h"

#include <cmath>
#include <string>

#include "engine/device.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "services/GameConfig.h"

int WinUI::starsForScore(int score) {
  if (score >= 80000) return 3;
  if (score >= 60000) return 2;
  return 1;
}

void WinUI::onEnable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(false);
}

void WinUI::onDisable() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(true);
}

void WinUI::start() {
  auto* timer = Timer::timer.get();
  if (timer && timer->IsShowRateAtLevel()) startRoutine(IEWaitToShowMenuRate(), "IEWaitToShowMenuRate");
  const char* mode = PLayerInfo::MODE == 1 ? "_Arcade_Win_" : "_Classic_Win_";
  if (auto* config = GameConfig::Instance())
    config->GAnalytic_HitEvent_LevelComplete(eng::deviceModel() + mode + std::to_string(PLayerInfo::MapPlayer.Level));

  float timeLeft = timer ? timer->GameTime : 0.f;
  if (TimeBonus) TimeBonus->text = std::to_string(std::abs(int(timeLeft * 500)));
  auto* info = PLayerInfo::Info.get();
  playerScore = info ? info->Score : 0;
  PLayerInfo::m_iLevelWinCount += 1;

  if (Score) Score->text = std::to_string(playerScore);
  int best = getBestScore(playerScore);
  if (Best) Best->text = std::to_string(best);
  star = getGameStar(playerScore);
  startRoutine(StarAnimation(star), "StarAnimation");
}

int WinUI::getBestScore(int score) {
  Player& record = PLayerInfo::MapPlayer;
  if (record.HightScore < score) record.HightScore = score;
  return record.HightScore;
}

int WinUI::getGameStar(int score) {
  int earned = starsForScore(score);
  Player& record = PLayerInfo::MapPlayer;
  if (record.Stars < earned) record.Stars = earned;
  return earned;
}

eng::Routine WinUI::StarAnimation(int count) {
  for (int i = 0; i < count; ++i) {
    if (size_t(i) < Stargold.size() && Stargold[size_t(i)]) Stargold[size_t(i)]->setActive(true);
    co_await eng::WaitSeconds{STAR_INTERVAL};
  }
}

eng::Routine WinUI::IEWaitToShowMenuRate() {
  co_await eng::WaitSeconds{RATE_DELAY};
  if (objMenuRate) objMenuRate->setActive(true);
}
