/*
 * Parses a text of input commands into ScriptLines and plays them into the game's Input over
 * successive frames. Parsing stops at the first bad line and hands back an error with no lines.
 * inject works on from next_ until a line uses up the frame, a wait is still running or a line
 * fails. A failure is kept in failure_, which makes the player finished, and the world is asked to
 * quit; wakeAfter reads the same state to tell a sleeping window when to run again.
 */
#include "engine/input_script.h"

#include <fstream>
#include <sstream>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/touchables.h"
#include "engine/world.h"

namespace eng {
namespace {

struct KeyName {
  const char* name;
  Key key;
};
constexpr KeyName kKeys[] = {{"Escape", Key::Back}, {"Left", Key::Left},   {"Right", Key::Right},
                             {"Up", Key::Up},       {"Down", Key::Down},   {"Space", Key::Space},
                             {"Enter", Key::Enter}, {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}};

// stod stops at the first character it cannot use, so used must cover the whole word: "1.5s" is
// refused, as are "inf" and "nan". A number too large for a double throws and ends in the catch.
bool readNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    size_t used = 0;
    out = std::stod(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Inner spaces stay, so an object or scene name may have several words. The '\r' of a Windows line
// end goes with the trailing blanks.
std::string restOf(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

// The line's meaning, or an error naming what is wrong with it.
std::string parseLine(const std::string& text, ScriptLine& line) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  if (word == "wait") {
    line.op = ScriptLine::Op::Wait;
    if (!readNumber(in, line.seconds) || line.seconds < 0) return "wait needs a number of seconds";
  } else if (word == "press") {
    line.op = ScriptLine::Op::Press;
    line.name = restOf(in);
    if (line.name.empty()) return "press needs the name of an object";
    return "";
  } else if (word == "tap") {
    line.op = ScriptLine::Op::Tap;
    double x = 0, y = 0;
    if (!readNumber(in, x) || !readNumber(in, y)) return "tap needs X Y in design units";
    line.at = {float(x), float(y)};
  } else if (word == "key") {
    line.op = ScriptLine::Op::Key;
    in >> line.name;
    bool known = false;
    for (const KeyName& k : kKeys)
      if (line.name == k.name) {
        known = true;
        line.key = k.key;
      }
    if (!known) return eng::format("unknown key \"{}\" (Escape, Left, Right, Up, Down, Space, Enter, PageUp or PageDown)", line.name);
  } else if (word == "expect") {
    line.op = ScriptLine::Op::ExpectScene;
    in >> word;
    line.name = restOf(in);
    if (word != "scene" || line.name.empty()) return "expect needs \"scene NAME\"";
    return "";
  } else {
    return eng::format("unknown command \"{}\" (wait, press, tap, key or expect)", word);
  }
  // Reached by wait, tap and key, which read word by word; press and expect take the rest of the
  // line as a name and have returned. "tap 0 -20 5" fails here.
  if (!restOf(in).empty()) return eng::format("{} takes nothing more", word);
  return "";
}

}  // namespace

ParsedScript parseInputScript(const std::string& text) {
  ParsedScript parsed;
  std::istringstream in(text);
  std::string raw;
  // number counts blank and comment lines too, so that an error names the line as an editor shows
  // it.
  for (int number = 1; std::getline(in, raw); ++number) {
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string::npos || raw[first] == '#') continue;
    ScriptLine line;
    line.number = number;
    if (std::string error = parseLine(raw.substr(first), line); !error.empty()) {
      parsed.error = eng::format("line {}: {}", number, error);
      parsed.lines.clear();
      return parsed;
    }
    parsed.lines.push_back(std::move(line));
  }
  return parsed;
}

ParsedScript loadInputScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {{}, eng::format("cannot read {}", path)};
  std::ostringstream text;
  text << file.rdbuf();
  ParsedScript parsed = parseInputScript(text.str());
  if (!parsed.error.empty()) parsed.error = path + ": " + parsed.error;
  return parsed;
}

void ScriptPlayer::fail(const ScriptLine& line, std::string why, World& world) {
  failure_ = eng::format("script line {}: {}", line.number, why);
  Log::error(failure_);
  world.requestQuit();
}

bool ScriptPlayer::play(const ScriptLine& line, World& world, Input& input) {
  switch (line.op) {
    case ScriptLine::Op::Press: {
      std::vector<Touchable> all = touchables(world);
      const Touchable* target = findTouchable(all, line.name);
      if (!target) {
        fail(line, eng::format("nothing called \"{}\" takes a press in scene \"{}\"", line.name, world.sceneName()),
             world);
        return false;
      }
      Vec2 at = designToScreen(world, target->place);
      input.press(at);
      input.release(at);
      return true;
    }
    case ScriptLine::Op::Tap: {
      Vec2 at = designToScreen(world, line.at);
      input.press(at);
      input.release(at);
      return true;
    }
    case ScriptLine::Op::Key:
      input.keyPress(line.key);
      return true;
    case ScriptLine::Op::ExpectScene:
      if (world.sceneName() == line.name) return true;
      fail(line, eng::format("expected scene \"{}\", the open scene is \"{}\"", line.name, world.sceneName()), world);
      return false;
    case ScriptLine::Op::Wait: return true;
  }
  return true;
}

void ScriptPlayer::inject(World& world, Input& input) {
  const double now = world.time().unscaledTime;
  while (!finished()) {
    const ScriptLine& line = lines_[next_];
    if (line.op == ScriptLine::Op::Wait) {
      // The deadline is fixed when the wait is first reached: "wait 1.5" at 10.0 sets 11.5, and
      // later frames return until then. The 1e-9 absorbs rounding in the times, which could
      // otherwise cost one more frame. The line after the wait is tried in the same frame.
      if (!waitUntil_) waitUntil_ = now + line.seconds;
      if (now + 1e-9 < *waitUntil_) return;
      waitUntil_.reset();
      ++next_;
      continue;
    }
    // next_ stays on a line that failed, so linesPlayed() leaves it out.
    if (!play(line, world, input)) return;
    ++next_;
    if (line.op != ScriptLine::Op::ExpectScene) return;  // the frame plays what was done before the next line
  }
}

double ScriptPlayer::wakeAfter(const World& world) const {
  if (finished()) return kNoWake;
  if (waitUntil_) return std::max(0.0, *waitUntil_ - world.time().unscaledTime);
  // 0 asks for a frame at once: a line is due, or a wait whose deadline inject has yet to set.
  return 0;
}

}  // namespace eng
