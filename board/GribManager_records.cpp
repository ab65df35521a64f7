// The level-skip path's record update.
#include "board/GribManager.h"
#include "engine/format.h"
#include "engine/log.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/PlayerUtils.h"
#include "services/GameConfig.h"

// The level counts as passed: 80000 points, two stars, and the next level open.
void GribManager::saveSkippedLevel() {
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
