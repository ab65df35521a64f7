// Saved progress to a file and back, on a full store: all 2500 level records and every other key the game
// keeps. Targets: each under 50 ms, the file writes and syncs included (the import's backup copy too).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/progress_transfer.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "tests/services_engine/temp_dir.h"

namespace {

// The level loop appends four comma-ended fields per record to one string: level 1 gives
// "False,3,80001,2," and level 1999 "False,3,81999,2,", while 2000 to 2500 all give "True,0,0,1,".
void fill(eng::Prefs& store) {
  std::string records;
  for (int level = 1; level <= 2500; ++level)
    records += level < 2000 ? eng::format("False,3,{},2,", 80000 + level) : std::string("True,0,0,1,");
  std::string list = R"({"data":[)";
  // The doubled braces come out as single ones, and the comma goes before each entry but the
  // first, so the text stays valid JSON.
  for (int i = 1; i <= 17; ++i)
    list += eng::format(R"({}{{"index":"{}","name":"Game","package":"com.example.game",)"
                        R"("icon_url":"https://example.com/i.png"}})",
                        i > 1 ? "," : "", i);
  list += "]}";
  store.setString("DATA", records);
  // The same text under a second key, so the store carries the records twice.
  store.setString("DATA_DAMAGED", records);
  for (const char* key : {"one", "classichightscore", "LASTLEVEL", "SetNerverRate", "WINDOW_WIDTH", "WINDOW_HEIGHT",
                          "WINDOW_FULLSCREEN", "Sound", "Music"})
    store.setInt(key, 1234);
  for (const char* key : {"LASTPOS", "LASTPOSX", "Version"}) store.setFloat(key, 12.75f);
  for (const char* key : {"CUR_MAP_SCENE", "FIRST_TIME_OPEN_GAME", "OpenApp_FirstTime"})
    store.setString(key, "MapScene");
  store.setString("DataListApp", list);
}

void BM_ExportFullStore(benchmark::State& state) {
  eng::Log::setPrintLevel(eng::LogLevel::Error);
  TempDir folder;
  eng::Prefs store;
  // An error marked before the timed loop keeps the loop's body from running.
  if (!store.open(folder.file("prefs.db"))) state.SkipWithError("could not open a store file");
  fill(store);
  for (auto _ : state)
    if (app::exportProgress(store, folder.file("progress.json")).status != 0) state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportFullStore)->Unit(benchmark::kMillisecond);

// The target is filled like the source, so each import meets a store that already holds these keys
// and values, not an empty one. The folder is declared before the stores, so it is destroyed after
// them.
void BM_ImportFullStore(benchmark::State& state) {
  eng::Log::setPrintLevel(eng::LogLevel::Error);
  TempDir folder;
  eng::Prefs from, to;
  if (!from.open(folder.file("from.db")) || !to.open(folder.file("to.db"))) state.SkipWithError("no store files");
  fill(from);
  fill(to);
  // Exported once, outside the timing; each pass then imports this same file.
  if (app::exportProgress(from, folder.file("progress.json")).status != 0) state.SkipWithError("export failed");
  for (auto _ : state)
    if (app::importProgress(to, folder.file("progress.json")).status != 0) state.SkipWithError("import failed");
}
BENCHMARK(BM_ImportFullStore)->Unit(benchmark::kMillisecond);

}  // namespace
