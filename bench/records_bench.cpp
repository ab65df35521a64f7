// Level records speed on an in-memory store: saving and loading all 2500 records (targets: each under
// 1 ms), for a player halfway through the levels and for the first-run default data.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "flow/DefaultLevelData.h"
#include "flow/PlayerUtils.h"
#include "services/GameConfig.h"

namespace {

// Levels 1 to 1250 won with a spread of stars and six-digit scores, the rest locked.
std::vector<Player> halfwayRecords() {
  std::vector<Player> list;
  for (int level = 1; level <= GameConfig::LEVEL_MAX; ++level) {
    Player p;
    p.Level = level;
    p.Name = std::to_string(level);
    bool won = level <= 1250;
    p.Locked = level > 1251;
    p.Stars = won ? 1 + level % 3 : 0;
    p.HightScore = won ? 60000 + (level * 7919) % 90000 : 0;
    p.Background = defaultLevelBackground(level);
    list.push_back(p);
  }
  return list;
}

void freshStore() { eng::installPrefs(std::make_unique<eng::Prefs>()); }

void BM_SaveRecords(benchmark::State& state) {
  freshStore();
  std::vector<Player> list = halfwayRecords();
  for (auto _ : state) PlayerUtils().Save(list);
  state.SetLabel(std::to_string(eng::prefs().getString(PlayerUtils::KEY_DATA).size()) + " characters");
}
BENCHMARK(BM_SaveRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadRecords(benchmark::State& state) {
  freshStore();
  PlayerUtils().Save(halfwayRecords());
  for (auto _ : state) {
    std::vector<Player> list = PlayerUtils().Load();
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadDefaultData(benchmark::State& state) {
  freshStore();
  eng::prefs().setString(PlayerUtils::KEY_DATA, buildDefaultLevelData());
  for (auto _ : state) {
    std::vector<Player> list = PlayerUtils().Load();
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_LoadDefaultData)->Unit(benchmark::kMicrosecond);

}  // namespace
