#pragma once
// --export-progress FILE and --import-progress FILE: the saved progress to and from a file, without playing.
#include <string>

#include "app/command_line.h"

namespace eng {
class Prefs;
}

namespace app {

struct Transfer {
  int status = 1;       // the exit status: 0 done, 1 not (with one logged line saying why)
  std::string summary;  // what was done, for the player
};

// Writes every key of the store to `path` (replacing a file there only once the new one is complete).
Transfer exportProgress(eng::Prefs& store, const std::string& path);

// Reads and checks all of `path`, backs the store up, then replaces everything in it by the file's keys in
// one transaction; when any of that fails, nothing was changed.
Transfer importProgress(eng::Prefs& store, const std::string& path);

// Opens the store the options name and runs the export or the import they ask for.
int runProgressTransfer(const Options& options);

}  // namespace app
