#pragma once
// The autoplay bot's way through the game's screens, for a run started at the home screen: it presses the map
// button, on a map the level the map offers (the pop-up's Play, else the frontier's button, or the gate towards
// the frontier's world), lets the board's bot play the level, and on the win panel presses Next (on the lose
// panel Retry). Pop-ups on the way (an advert, a rate prompt) are closed. Every press is a tap put into the
// frame's input where the button is on the screen, so it takes the same way as a player's finger.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace scenes {

class ShellBot {
 public:
  static constexpr double kPause = 0.4;  // real seconds between two presses, and after a screen appears

  struct Played {
    int level = 0;
    bool won = false;
    int64_t score = 0;
    int stars = 0;  // of the saved record, after the level
  };

  // Before each frame: at most one press (or a turn of the wheel towards what is to be pressed).
  void inject(eng::World& world, eng::Input& input);
  // Real seconds until the bot next has something to do (a window sleeps no longer).
  double wakeAfter(const eng::World& world) const;

  const std::vector<Played>& played() const { return played_; }
  // Play this level again next, instead of what the map offers (0: none). Cleared once it is started.
  int replay = 0;

 private:
  bool act(eng::World& world, eng::Input& input);
  bool onHome(eng::World& world, eng::Input& input);
  bool onMap(eng::World& world, eng::Input& input);
  bool onPlay(eng::World& world, eng::Input& input);
  bool closePopUps(eng::World& world, eng::Input& input);
  // Taps the canvas button of that name, or the object in the world; false when it is not to be seen.
  bool pressButton(eng::World& world, eng::Input& input, const std::string& name);
  bool pressInWorld(eng::World& world, eng::Input& input, const eng::SceneObject& object);
  void noteResult(bool won);

  double readyAt_ = 0;     // unscaled time from which the next press may come
  uint64_t sceneSeen_ = 0;  // the world's scene loads when last looked at
  bool resultNoted_ = false;  // the results panel has been seen
  uint64_t notedIn_ = 0;      // the scene load whose result is in played_
  std::vector<Played> played_;
};

}  // namespace scenes
