#pragma once
#include "app/command_line.h"

namespace app {
// Sets up settings, the preference store and the world, runs the chosen backend, writes the report.
int runGame(const Options& options);
}  // namespace app
