#pragma once
// Gamepads through SDL's game-controller API, opened as they are plugged in and closed as they go: the d-pad
// and the left stick are the arrow keys, repeating while held; A is Enter, B the back key, Start the pause
// key, the left and right shoulders Page Up and Page Down (a map pages up and down). Any number may be
// plugged in at once; the direction pressed last is the one that repeats.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input.h"

namespace eng::sdl {

class Gamepads {
 public:
  static constexpr double kRepeatDelay = 0.4;      // seconds from a press to its first repeat
  static constexpr double kRepeatInterval = 0.11;  // then between repeats
  // The stick counts as pushed past this share of its travel, and as let go again below the second one.
  static constexpr float kStickPush = 0.5f;
  static constexpr float kStickRelease = 0.3f;

  Gamepads();  // starts SDL's game-controller part; without it (one log line) no gamepad is seen
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  bool started() const { return started_; }
  // One SDL event; false when it was none of the gamepads'. `now`: seconds on a steady clock.
  bool handle(const SDL_Event& e, Input& in, double now);
  // The held direction repeats; once a frame, after the events.
  void update(Input& in, double now);
  // When the next repeat is due, on the clock of `now`; none while nothing is held (kNoWake). A window that
  // sleeps while nothing moves wakes for it.
  double nextRepeat() const;
  std::vector<std::string> connected() const;  // the names of the gamepads open now

 private:
  enum class Source { Pad, Stick };
  struct Held {
    SDL_JoystickID pad;
    Source source;
    Key key;
  };
  struct Pad {
    SDL_GameController* controller;
    std::string name;
    float x = 0, y = 0;      // the left stick, -1..1, y down
    Key stick = Key::Count;  // the direction the stick holds
  };

  void open(int deviceIndex);
  void close(SDL_JoystickID id);
  void button(SDL_JoystickID id, Uint8 button, bool down, Input& in, double now);
  void axis(SDL_JoystickID id, Uint8 axis, Sint16 value, Input& in, double now);
  void hold(SDL_JoystickID id, Source source, Key key, Input& in, double now);
  void letGo(SDL_JoystickID id, Source source, Key key, double now);

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  std::vector<Held> held_;  // in the order pressed: the last one repeats
  double nextRepeat_ = 0;
};

// Drains SDL's queue into the gamepads alone: for a run without a window, whose queue nothing else reads.
void pumpGamepadEvents(Gamepads& pads, Input& in, double now);

}  // namespace eng::sdl
