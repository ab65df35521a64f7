#pragma once
// Scripted input: a text of lines played into the game one after the other, for bug reports that replay
// exactly and for tests that drive the screens as a player would.
//
//   wait 1.5            let 1.5 s of running time pass
//   press BtnClassic    press and release the touchable object of that name in the open scene
//   tap 0 -20           press and release at a place in canvas design units (origin at the centre, y up)
//   key Escape          a key for one frame: Escape (the back key), Left, Right, Up, Down, Space, Enter,
//                       PageUp, PageDown
//   expect scene Home   the open scene must be that one
//
// Blank lines and lines starting with # are skipped. Each press, tap or key gets a frame of its own. A
// line that cannot be played (nothing of that name, another scene open) fails the script: the run ends.
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace eng {

class World;

struct ScriptLine {
  enum class Op { Wait, Press, Tap, Key, ExpectScene };
  int number = 0;  // in the file, from 1
  Op op = Op::Wait;
  double seconds = 0;  // Wait
  std::string name;    // Press: the object; ExpectScene: the scene; Key: the key's name
  Vec2 at;             // Tap
  Key key = Key::Space;  // Key
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::string error;  // empty when every line was understood
};

ParsedScript parseInputScript(const std::string& text);
// The file read and parsed; a file that cannot be read is an error too.
ParsedScript loadInputScript(const std::string& path);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}

  // Before each frame: plays the lines that are due into this frame's input.
  void inject(World& world, Input& input);
  // Real seconds until a line is due: for a window that sleeps while nothing moves. Infinite once done.
  double wakeAfter(const World& world) const;

  bool finished() const { return next_ >= lines_.size() || failed(); }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  size_t linesPlayed() const { return next_; }
  size_t lineCount() const { return lines_.size(); }

 private:
  // False when the line could not be played (failure_ says why).
  bool play(const ScriptLine& line, World& world, Input& input);
  void fail(const ScriptLine& line, std::string why, World& world);

  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  std::optional<double> waitUntil_;  // unscaled time at which the current wait ends
  std::string failure_;
};

}  // namespace eng
