/*
 * Gathers what a run did into one JSON object and writes it to a file. noteSceneVisits has to be
 * called while the run goes on, because buildReport only copies the list of scenes it has filled.
 */
#include "app/report.h"

#include <fstream>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/url_opener.h"
#include "engine/world.h"
#include "scenes/game_state_report.h"

namespace app {

nlohmann::json buildReport(eng::World& world, const RunSummary& run) {
  nlohmann::json j;
  j["scene"] = world.sceneName();
  j["frames"] = run.frames;
  j["seconds"] = world.time().time;
  j["invariants"] = {{"checked", run.invariantChecks}, {"ok", run.invariantFailure.empty()},
                     {"failure", run.invariantFailure}};
  j["scenes_visited"] = run.scenesVisited;
  nlohmann::json urls = nlohmann::json::array();
  for (const eng::UrlRequest& r : eng::urlRequests()) urls.push_back({{"url", r.url}, {"opened", r.opened}});
  j["urls"] = urls;
  // The "script" and "levels_played" keys are left out when their optional is unset, so a reader
  // can tell "no script" from a script that failed.
  if (run.script)
    j["script"] = {{"file", run.script->path}, {"lines", run.script->lines}, {"played", run.script->played},
                   {"ok", run.script->failure.empty()}, {"failure", run.script->failure}};
  if (run.levelsPlayed) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelPlayed& l : *run.levelsPlayed)
      levels.push_back({{"level", l.level}, {"won", l.won}, {"score", l.score}, {"stars", l.stars}});
    j["levels_played"] = levels;
  }
  scenes::addGameState(world, j);
  return j;
}

void noteSceneVisits(const eng::World& world, RunSummary& run) {
  // Compares load counts, not names, so loading the same scene again adds a second entry.
  if (world.sceneLoads() == run.loadsSeen) return;
  run.loadsSeen = world.sceneLoads();
  run.scenesVisited.push_back(world.sceneName());
}

bool writeReport(const std::string& path, const nlohmann::json& report) {
  std::ofstream out(path);
  if (out) {
    out << report.dump(2) << "\n";
    out.close();  // the bytes reach the file only here: a full disk shows now, not before
  }
  // Catches a failed open as well as a failed write or close, since each leaves the stream in a
  // failed state.
  if (!out) {
    eng::Log::error(eng::format("Cannot write the report to {}", path));
    return false;
  }
  return true;
}

}  // namespace app
