#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "engine/format.h"
#include "flow/Timer.h"

#include "engine/text_assets.h"

namespace app {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool parseDouble(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string usage() {
  return "Usage: brightmoor [options]\n"
         "  --headless            run without a window or sound, fixed 1/60 s frames\n"
         "  --seed N              seed the random generator\n"
         "  --prefs PATH          preference store file (default: <data dir>/prefs.db)\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of running time (a number above 0)\n"
         "  --scene NAME          start in the scene NAME\n"
         "  --level N             start Arcade level N (1 to 2500)\n"
         "  --classic N           start Classic mode at level N (1 to 100000)\n"
         "  --skip-splash         start at the home screen\n"
         "  --autoplay            the bot plays\n"
         "  --check-invariants    check the board every frame\n"
         "  --report FILE         write a JSON summary at exit\n"
         "  --screenshot N:FILE   save the window as PNG at frame N (window mode)\n"
         "  --script FILE         play the input in FILE, one line each: wait SECONDS, press NAME,\n"
         "                        tap X Y (design units: 480 x 800, origin at the centre, y up), key Escape,\n"
         "                        expect scene NAME; # starts a comment. A line that cannot be played ends\n"
         "                        the run with status 1; a headless run ends when the script does\n"
         "  --list-touchables     at the end of the run, print the name, scene, place and kind of every\n"
         "                        object that takes a press in the open scene\n"
         "  --set KEY=VALUE       override a setting (a key of settings.json, a value of its kind and range)\n"

         "  --export-progress FILE\n"
         "                        write the saved progress (every key of the preference store) to FILE\n"
         "  --import-progress FILE\n"
         "                        replace the saved progress with FILE once all of it checks out; the store\n"
         "                        is backed up first, beside it (the last three copies are kept). Close the\n"
         "                        game first: a running game would save its own progress over the import\n"
         "  --version             show the version\n"
         "  --help                show this text\n"
         "\n"
         "The game's assets (level boards, settings) are looked for in this order:\n"
         "  <program folder>/" + std::string(eng::installedAssetsFolder()) + "   (the installed game)\n"
         "  $BM_ASSETS_DIR\n"
         "  the assets folder of the source tree above the program   (a build run from its build folder)\n"
         "Progress is kept in $XDG_DATA_HOME/brightmoor/prefs.db (~/.local/share/brightmoor/prefs.db when\n"
         "XDG_DATA_HOME is not set), or where --prefs says.\n";
}

std::string versionLine() { return std::string("brightmoor ") + BM_VERSION + "\n"; }

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--skip-splash") {
      o.skipSplash = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--list-touchables") {
      o.listTouchables = true;
    } else if (a == "--check-invariants") {
      o.checkInvariants = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--seed") {
      unsigned seed = 0;
      if (!value(v) || !parseNumber(v, seed)) return fail("--seed needs a whole number");
      o.seed = seed;
    } else if (a == "--prefs") {
      if (!value(o.prefsPath) || o.prefsPath.empty()) return fail("--prefs needs a path");
    } else if (a == "--frames") {
      if (!value(v) || !parseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number");
    } else if (a == "--seconds") {
      if (!value(v) || !parseDouble(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds <= 0)
        return fail("--seconds needs a number of seconds above 0");
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
    } else if (a == "--level") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 1 || n > 2500) return fail("--level needs a level from 1 to 2500");
      o.level = n;
    } else if (a == "--classic") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 1 || n > Timer::MaxClassicLevel)
        return fail(eng::format("--classic needs a level from 1 to {}", Timer::MaxClassicLevel));
      o.classic = n;
    } else if (a == "--report") {
      if (!value(o.reportPath) || o.reportPath.empty()) return fail("--report needs a file");
    } else if (a == "--script") {
      if (!value(o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file");
    } else if (a == "--export-progress") {
      if (!value(o.exportProgressPath) || o.exportProgressPath.empty()) return fail("--export-progress needs a file");
    } else if (a == "--import-progress") {
      if (!value(o.importProgressPath) || o.importProgressPath.empty()) return fail("--import-progress needs a file");
    } else if (a == "--set") {
      if (!value(v) || v.find('=') == std::string::npos || v.front() == '=')
        return fail("--set needs KEY=VALUE");
      o.settings.push_back(v);
    } else if (a == "--screenshot") {
      long frame = 0;
      auto colon = value(v) ? v.find(':') : std::string::npos;
      if (colon == std::string::npos || !parseNumber(v.substr(0, colon), frame) || colon + 1 >= v.size())
        return fail("--screenshot needs FRAME:FILE");
      o.screenshots.emplace_back(frame, v.substr(colon + 1));
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (o.level && o.classic) return fail("--level and --classic cannot be combined");
  if (!o.exportProgressPath.empty() && !o.importProgressPath.empty())
    return fail("--export-progress and --import-progress cannot be combined");
  return r;
}

}  // namespace app
