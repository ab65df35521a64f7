#pragma once
// The world map's loader and the progress every scene shares: the level records in level order (MyData), the
// frontier found by the last load, the default records of the first run and the level ranges of the worlds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Player.h"
#include "common/RunState.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "flow/DefaultLevelData.h"

class DataLoader : public eng::Component {
 public:
  static eng::Ref<DataLoader> Data;     // the loader of the open world map
  static inline std::vector<Player>& MyData = runState.MyData;
  static inline int& m_iLastLevelOffline = runState.m_iLastLevelOffline;
  static inline int& m_iCurrentLevel = runState.m_iCurrentLevel;
  static constexpr const char* KEY_DATA = "DATA";
  static constexpr const char* KEY_FRISTTIME = "one";
  static constexpr const char* KEY_LASTLEVEL = "LASTLEVEL";  // the level whose pop-up the map opens

  std::string datadefaut = buildDefaultLevelData();

  struct LevelRange {
    int first;
    int last;
  };
  // The levels of the world whose map scene has this name.
  static std::optional<LevelRange> worldLevels(std::string_view sceneName);

  // 3 stars at 80000 points, 2 at 60000, otherwise 1.
  static int getGameStar(int score);
  // The open world map's levels (by the loaded scene's name); 1 and 500 when no world matches.
  int getMinLevelOfWorld() const;
  int getMaxLevelOfWorld() const;
  static bool isCurrentLevelInNextWorld(const std::string& strName);
  // Opens the record at index iLevel + 1 with no stars, then saves MyData.
  static void SaveData(int iLevel);
  // Authoring aid: the first 498 levels open with two stars, saved.
  static void UnlockToGetScreenshot();

  // First run: stores datadefaut under "DATA" once ("one" remembers it). The map calls it when it starts.
  void WriteDefaultDataOnFirstRun() const;
  static void WriteDefaultDataOnFirstRun(const std::string& defaultText);
  // What a map visit does to the records: the first-run step, then MyData loaded afresh.
  static void LoadRecords();
  // For a level opened without a map visit, so that its result has a record to go to: LoadRecords() unless
  // MyData holds the records already.
  static void LoadRecordsIfMissing();

 protected:
  void awake() override;
};
