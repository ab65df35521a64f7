#pragma once
// The JSON summary written at exit with --report.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace app {

struct ScriptSummary {
  std::string path;
  size_t lines = 0;
  size_t played = 0;
  std::string failure;  // empty when every line played
};

// A level the autoplay bot played from the map, and how it ended.
struct LevelPlayed {
  int level = 0;
  bool won = false;
  int64_t score = 0;
  int stars = 0;  // of its saved record afterwards
};

struct RunSummary {
  long frames = 0;
  long invariantChecks = 0;
  std::string invariantFailure;  // the first failure, empty if none
  std::vector<std::string> scenesVisited;  // every scene loaded, in order
  uint64_t loadsSeen = 0;                  // the world's scene loads counted into scenesVisited
  std::optional<ScriptSummary> script;
  std::optional<std::vector<LevelPlayed>> levelsPlayed;  // a bot run that began at the home screen
};

// Adds the scene just loaded to the list, once per load.
void noteSceneVisits(const eng::World& world, RunSummary& run);

nlohmann::json buildReport(eng::World& world, const RunSummary& run);
bool writeReport(const std::string& path, const nlohmann::json& report);

}  // namespace app
