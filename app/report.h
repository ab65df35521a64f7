#pragma once
// The JSON summary written at exit with --report.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace app {

struct RunSummary {
  long frames = 0;
  long invariantChecks = 0;
  std::string invariantFailure;  // the first failure, empty if none
};

nlohmann::json buildReport(eng::World& world, const RunSummary& run);
bool writeReport(const std::string& path, const nlohmann::json& report);

}  // namespace app
