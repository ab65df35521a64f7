#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<unsigned> seed;
  std::string prefsPath;          // empty: <data dir>/prefs.db
  long frames = -1;               // stop after this many frames
  double seconds = -1;            // stop after this much game time
  std::string scene;              // start in this scene
  std::optional<int> level;       // start Arcade level N
  std::optional<int> classic;     // start Classic level N
  bool skipSplash = false;
  bool autoplay = false;
  bool checkInvariants = false;   // check the board invariants every frame
  std::string reportPath;
  std::string scriptPath;         // play this input script (see engine/input_script.h)
  bool listTouchables = false;    // print what takes a press in the open scene at the end of the run
  std::vector<std::string> settings;  // key=value
  std::vector<std::pair<long, std::string>> screenshots;  // frame, PNG path
  std::string exportProgressPath;  // write the preference store to this file instead of playing
  std::string importProgressPath;  // replace the preference store with this file instead of playing
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// "brightmoor <version>".
std::string versionLine();

}  // namespace app
