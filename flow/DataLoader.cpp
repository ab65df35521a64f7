/*
 * Keeps the level records in MyData in step with the preference store. LoadRecords() first makes
 * sure that readable text is stored, writing the defaults on the first run or after damage, and
 * then fills MyData from it. SaveData() and UnlockToGetScreenshot() change MyData in memory and
 * save the whole list. The level range of a world is looked up by its scene name.
 */
#include "flow/DataLoader.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "flow/MapWorld.h"
#include "flow/PlayerUtils.h"
#include "services/GameConfig.h"

eng::Ref<DataLoader> DataLoader::Data;

namespace {
constexpr DataLoader::LevelRange kFirstWorld{kMapWorlds[0].firstLevel, kMapWorlds[0].lastLevel};
}  // namespace

void DataLoader::awake() { Data = this; }

std::optional<DataLoader::LevelRange> DataLoader::worldLevels(std::string_view sceneName) {
  if (const MapWorld* w = mapWorldOf(sceneName)) return LevelRange{w->firstLevel, w->lastLevel};
  return std::nullopt;
}

int DataLoader::getGameStar(int score) {
  if (score >= 80000) return 3;
  if (score >= 60000) return 2;
  return 1;
}

int DataLoader::getMinLevelOfWorld() const { return worldLevels(world().sceneName()).value_or(kFirstWorld).first; }

int DataLoader::getMaxLevelOfWorld() const { return worldLevels(world().sceneName()).value_or(kFirstWorld).last; }

bool DataLoader::isCurrentLevelInNextWorld(const std::string& strName) {
  // An unknown scene name gives the range 0 to 0, which no level numbered from 1 falls into.
  LevelRange range = worldLevels(strName).value_or(LevelRange{0, 0});
  return m_iCurrentLevel >= range.first && m_iCurrentLevel <= range.last;
}

void DataLoader::SaveData(int iLevel) {
  // For iLevel -1 the sum wraps to 0 and the first record opens; iLevel 4 opens index 5, which is
  // level 6. Past the end of the list nothing opens, but the save still runs.
  size_t next = size_t(iLevel) + 1;
  if (iLevel >= -1 && next < MyData.size()) {
    MyData[next].Locked = false;
    MyData[next].Stars = 0;
  }
  PlayerUtils().Save(MyData);
}

void DataLoader::UnlockToGetScreenshot() {
  size_t count = std::min<size_t>(498, MyData.size());
  for (size_t i = 0; i < count; ++i) {
    MyData[i].Locked = false;
    MyData[i].Stars = 2;
  }
  PlayerUtils().Save(MyData);
}

void DataLoader::WriteDefaultDataOnFirstRun() const { WriteDefaultDataOnFirstRun(datadefaut); }

void DataLoader::WriteDefaultDataOnFirstRun(const std::string& defaultText) {
  eng::Prefs& prefs = eng::prefs();
  if (prefs.getInt(KEY_FRISTTIME, 0) == 0) {
    eng::Prefs::Group firstRecords(prefs);  // one sync to the disk, and both or neither after a crash
    PlayerUtils::Store(defaultText);  // another copy of the game may have made progress already
    prefs.setInt(KEY_FRISTTIME, 1);
    return;
  }
  // The records were written once: records that cannot be read now would leave every level locked for good.
  std::string why = PlayerUtils::whyUnreadable();
  if (why.empty()) return;
  eng::Log::error(eng::format("The saved level records are {}: starting again from the default data", why));
  // Damaged text is copied aside before the defaults replace it. Empty records are not copied, so
  // they cannot overwrite an earlier damaged copy.
  if (prefs.has(KEY_DATA) && why != PlayerUtils::kEmptyRecords) {
    prefs.copyKey(KEY_DATA, PlayerUtils::KEY_DATA_DAMAGED);
    eng::Log::warning(eng::format("What was stored is kept as it was under \"{}\"", PlayerUtils::KEY_DATA_DAMAGED));
  }
  PlayerUtils::Store(defaultText);
}

void DataLoader::LoadRecords() {
  WriteDefaultDataOnFirstRun(buildDefaultLevelData());
  MyData = PlayerUtils().Load();
}

void DataLoader::LoadRecordsIfMissing() {
  // A list shorter than LEVEL_MAX counts as not loaded; a full one is left as it is in memory.
  if (MyData.size() < size_t(GameConfig::LEVEL_MAX)) LoadRecords();
}
