/*
 * Turns the command line into one action and its exit status: usage error, help, version, progress
 * transfer or the game, the first that applies.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/progress_transfer.h"
#include "engine/heap.h"

int main(int argc, char** argv) {
  eng::keepHeapSmall();
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brightmoor: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
    return app::kUsageError;
  }
  // Tested before the transfer and the game, so "--help --import-progress FILE" leaves the stored
  // progress alone.
  if (parsed.options.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(app::versionLine().c_str(), stdout);
    return 0;
  }
  if (!parsed.options.exportProgressPath.empty() || !parsed.options.importProgressPath.empty())
    return app::runProgressTransfer(parsed.options);
  return app::runGame(parsed.options);
}
