#pragma once
#include "app/command_line.h"

namespace app {
// The exit status of a command line that could not be used.
constexpr int kUsageError = 2;

// Sets up settings, the preference store and the world, runs the chosen backend, writes the report.
int runGame(const Options& options);
}  // namespace app
