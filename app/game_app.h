#pragma once
#include <string>

#include "app/command_line.h"

namespace app {
// The exit status of a command line that could not be used.
constexpr int kUsageError = 2;

// Sets up settings, the preference store and the world, runs the chosen backend, writes the report.
int runGame(const Options& options);

// The preference store's file: --prefs, or prefs.db in the data folder.
std::string storePath(const Options& options);
}  // namespace app
