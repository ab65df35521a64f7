// The level clock's side of the board's outbound interface: the screen hit, the skipped level, the end of a
// rebuild.
#include "engine/format.h"
#include "engine/log.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "services/GameConfig.h"

void Timer::boardShown() {
  if (GameConfig* config = GameConfig::Instance()) config->GAnalytic_HitScreen();
}

// The level counts as passed: 80000 points, two stars, and the next level open.
void Timer::levelSkipped() {
  Player& record = PLayerInfo::MapPlayer;
  if (record.Level < 1 || record.Level > GameConfig::LEVEL_MAX) {
    eng::Log::warning(eng::format("Level {} has no Arcade record: the skipped level is not saved", record.Level));
    return;
  }
  record.HightScore = 80000;
  record.Stars = 2;
  record.Locked = false;
  DataLoader::LoadRecordsIfMissing();  // opened without a map visit: keep the progress already stored
  std::vector<Player>& records = DataLoader::MyData;
  records[size_t(record.Level - 1)] = record;
  if (record.Level < GameConfig::LEVEL_MAX) records[size_t(record.Level)].Locked = false;
  PlayerUtils().Save(records);
}

void Timer::nextLevel() { NextLevel_PlayScene(); }

// Points still climbing the bar count: they were earned before the board ran out of moves.
void Timer::classicBoardWithoutMove() {
  auto* info = PLayerInfo::Info.get();
  int64_t earned = (info ? info->Score : 0) + ScoreStack;
  if (earned >= ClassicTarget(PLayerInfo::MapPlayer.Level))
    ClassicLvUp();
  else
    Lost();
}

// The clock runs again; the blocker and the banner go.
void Timer::respawnFinished() {
  if (update) update->enableUpdateTick();
  show(NoSelect, false);
  show(Nomove, false);
}
