/*
 * Reads the program's arguments into Options in one pass, stopping at the first word it cannot
 * use. parseCommandLine looks a word up in three tables in turn: flags that set a bool, options
 * that store a text as it stands, and options whose reader function parses and checks the value.
 * An empty error string means success. Rules about two options wait until the pass is over, so
 * their order does not matter. The help text is separate from the tables, so a new option has to
 * be added to both.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "engine/format.h"
#include "flow/Timer.h"

#include "engine/text_assets.h"

namespace app {
namespace {

// The whole text has to be the number: for "12x" from_chars stops at the x, ptr falls short of end
// and the result is false, though out already holds 12. Empty text, a leading space or plus sign,
// and a value too large for T fail as well.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// stod throws when it finds no number or one out of range, hence the catch. It also accepts "inf"
// and "nan", so a caller that needs a finite value must test for that itself.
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

// The limits quoted here are plain text: when the range of --level or Timer::MaxClassicLevel
// changes, the matching line has to be changed by hand.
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

namespace {

// The options that take no value.
struct Flag {
  const char* name;
  // A pointer to member, so that parseCommandLine can set whichever bool the entry names; --help
  // and -h share one.
  bool Options::*field;
};
constexpr Flag kFlags[] = {{"--headless", &Options::headless},
                           {"--skip-splash", &Options::skipSplash},
                           {"--autoplay", &Options::autoplay},
                           {"--list-touchables", &Options::listTouchables},
                           {"--check-invariants", &Options::checkInvariants},
                           {"--help", &Options::help},
                           {"-h", &Options::help},
                           {"--version", &Options::version}};

// The options that take a file or a name, which may not be empty.
struct Named {
  const char* name;
  std::string Options::*field;
  const char* needs;
};
constexpr Named kNamed[] = {{"--prefs", &Options::prefsPath, "a path"},
                            {"--scene", &Options::scene, "a scene name"},
                            {"--report", &Options::reportPath, "a file"},
                            {"--script", &Options::scriptPath, "a file"},
                            {"--export-progress", &Options::exportProgressPath, "a file"},
                            {"--import-progress", &Options::importProgressPath, "a file"}};

// Names must match in full, so "--seed=5" is not found and ends up as an unknown option. A null
// result sends parseCommandLine on to its next table.
template <class Entry, size_t N>
const Entry* findOption(const Entry (&table)[N], const std::string& name) {
  for (const Entry& entry : table)
    if (name == entry.name) return &entry;
  return nullptr;
}

// The options that take a number or a value of a form of their own: each reads its value (none when the
// command line ends) and says what is wrong with it, or nothing.
using Given = std::optional<std::string>;
struct Valued {
  const char* name;
  std::string (*read)(const Given& v, Options& o);
};
const Valued kValued[] = {
    {"--seed",
     [](const Given& v, Options& o) -> std::string {
       unsigned seed = 0;
       if (!v || !parseNumber(*v, seed)) return "--seed needs a whole number";
       o.seed = seed;
       return {};
     }},
    {"--frames",
     [](const Given& v, Options& o) -> std::string {
       // Negative numbers are refused, which leaves the default -1 to mean that the option was not
       // given; 0 is accepted.
       if (!v || !parseNumber(*v, o.frames) || o.frames < 0) return "--frames needs a whole number";
       return {};
     }},
    {"--seconds",
     [](const Given& v, Options& o) -> std::string {
       // isfinite is needed beside the comparison: NaN <= 0 is false, so "nan" would otherwise get
       // through, and so would "inf".
       if (!v || !parseDouble(*v, o.seconds) || !std::isfinite(o.seconds) || o.seconds <= 0)
         return "--seconds needs a number of seconds above 0";
       return {};
     }},
    {"--level",
     [](const Given& v, Options& o) -> std::string {
       int n = 0;
       if (!v || !parseNumber(*v, n) || n < 1 || n > 2500) return "--level needs a level from 1 to 2500";
       o.level = n;
       return {};
     }},
    {"--classic",
     [](const Given& v, Options& o) -> std::string {
       int n = 0;
       if (!v || !parseNumber(*v, n) || n < 1 || n > Timer::MaxClassicLevel)
         return eng::format("--classic needs a level from 1 to {}", Timer::MaxClassicLevel);
       o.classic = n;
       return {};
     }},
    {"--set",
     [](const Given& v, Options& o) -> std::string {
       // Just the shape is checked here; setUpSettings applies the pairs in the order given and
       // can still refuse one. Testing for '=' first keeps front() off an empty string. "=5"
       // fails, "a=" passes.
       if (!v || v->find('=') == std::string::npos || v->front() == '=') return "--set needs KEY=VALUE";
       o.settings.push_back(*v);
       return {};
     }},
    {"--screenshot",
     [](const Given& v, Options& o) -> std::string {
       long frame = 0;
       // The first colon splits the value, so the path may hold more of them: "120:a:b.png" gives
       // frame 120 and "a:b.png". A missing value counts as no colon, which is tested before v is
       // read.
       auto colon = v ? v->find(':') : std::string::npos;
       if (colon == std::string::npos || !parseNumber(v->substr(0, colon), frame) || colon + 1 >= v->size())
         return "--screenshot needs FRAME:FILE";
       o.screenshots.emplace_back(frame, v->substr(colon + 1));
       return {};
     }},
};

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound before next() moves i on, so a still names the option when a message is made.
    const std::string& a = args[i];
    // Steps past the value it returns, so the loop does not take it for an option. The word is not
    // looked at: after --scene, even one that starts with dashes is the value.
    auto next = [&]() -> Given {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (const Flag* flag = findOption(kFlags, a)) {
      o.*(flag->field) = true;
    } else if (const Named* named = findOption(kNamed, a)) {
      std::string& field = o.*(named->field);
      // A missing value and an empty one become the same error here. When an option is repeated,
      // the last value stays.
      field = next().value_or("");
      if (field.empty()) return fail(a + " needs " + named->needs);
    } else if (const Valued* valued = findOption(kValued, a)) {
      if (std::string error = valued->read(next(), o); !error.empty()) return fail(error);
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
