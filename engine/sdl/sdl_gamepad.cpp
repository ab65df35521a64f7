/*
 * Turns SDL game-controller events into key presses on Input. Events enter through handle(), which
 * opens or closes a pad or passes a button or stick change on; d-pad and stick both end in hold()
 * and letGo(), which keep the list held_ in order of pressing. update() then repeats the key at
 * the back of that list once nextRepeat_ is due, so it belongs after the frame's events. Pads are
 * keyed by SDL's instance id, and events from a pad that is not open are ignored.
 */
#include "engine/sdl/sdl_gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/routine.h"

namespace eng::sdl {
namespace {

// Key::Count stands for "no direction" throughout; button() takes it as the sign to try the other
// buttons.
Key direction(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    default: return Key::Count;
  }
}

// The stick's direction: the axis it leans along most, once pushed past kStickPush; kept until it comes back
// below kStickRelease, so a stick resting near the threshold does not flicker.
Key stickDirection(float x, float y, Key held) {
  float along = std::max(std::abs(x), std::abs(y));
  // On a tie the x axis wins. A centred stick computes as Right here, but the thresholds below
  // turn that into Key::Count.
  Key leaning = std::abs(x) >= std::abs(y) ? (x < 0 ? Key::Left : Key::Right) : (y < 0 ? Key::Up : Key::Down);
  if (held != Key::Count && along >= Gamepads::kStickRelease) {
    // With Left held, x = -0.4 and y = 0.45 keep Left, since 0.45 is short of a new push; y = 0.55
    // switches to Down.
    bool stillThatWay = leaning == held || along < Gamepads::kStickPush;
    return stillThatWay ? held : leaning;
  }
  return along >= Gamepads::kStickPush ? leaning : Key::Count;
}

// Sint16 reaches -32768, which divides to just under -1; the clamp keeps the range even.
float unit(Sint16 value) { return std::clamp(float(value) / 32767.f, -1.f, 1.f); }

}  // namespace

Gamepads::Gamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::warning(eng::format("Gamepads cannot be used: {}", SDL_GetError()));
  // The gamepads plugged in already arrive as SDL_CONTROLLERDEVICEADDED events, like the ones plugged in later.
}

Gamepads::~Gamepads() {
  // The controllers are closed before the subsystem they belong to is shut down.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<std::string> Gamepads::connected() const {
  std::vector<std::string> names;
  for (const auto& [id, pad] : pads_) names.push_back(pad.name);
  return names;
}

bool Gamepads::handle(const SDL_Event& e, Input& in, double now) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, in, now);
      return true;
    case SDL_CONTROLLERAXISMOTION: axis(e.caxis.which, e.caxis.axis, e.caxis.value, in, now); return true;
    default: return false;
  }
}

void Gamepads::open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::warning(eng::format("A gamepad could not be opened: {}", SDL_GetError()));
    return;
  }
  // The added event carries a device index, while the later events carry the instance id, so the
  // id is what the map needs.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id)) {  // already open: SDL hands out one more reference
    SDL_GameControllerClose(controller);
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  pads_[id] = Pad{controller, name ? name : "gamepad"};
  Log::info(eng::format("Gamepad connected: {}", pads_[id].name));
}

void Gamepads::close(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Log::info(eng::format("Gamepad disconnected: {}", it->second.name));
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);  // SDL has let go of what it held already, with release events before this one
}

void Gamepads::button(SDL_JoystickID id, Uint8 button, bool down, Input& in, double now) {
  if (!pads_.count(id)) return;
  if (Key key = direction(button); key != Key::Count) {
    if (down) hold(id, Source::Pad, key, in, now);
    else letGo(id, Source::Pad, key, now);
    return;
  }
  // The remaining buttons act on the press alone and never enter held_, so they do not repeat.
  if (!down) return;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: in.keyPress(Key::Enter); break;
    case SDL_CONTROLLER_BUTTON_B: in.keyPress(Key::Back); break;
    case SDL_CONTROLLER_BUTTON_START: in.keyPress(Key::Pause); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: in.keyPress(Key::PageUp); break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: in.keyPress(Key::PageDown); break;
    default: break;
  }
}

void Gamepads::axis(SDL_JoystickID id, Uint8 axis, Sint16 value, Input& in, double now) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) pad.x = unit(value);
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) pad.y = unit(value);
  else return;
  Key leaning = stickDirection(pad.x, pad.y, pad.stick);
  if (leaning == pad.stick) return;
  // The old direction goes first, while pad.stick still names it; a stick swung from Left to Up
  // thus never holds two entries.
  if (pad.stick != Key::Count) letGo(id, Source::Stick, pad.stick, now);
  pad.stick = leaning;
  if (leaning != Key::Count) hold(id, Source::Stick, leaning, in, now);
}

void Gamepads::hold(SDL_JoystickID id, Source source, Key key, Input& in, double now) {
  // A direction already listed moves to the back instead of appearing twice, so one letGo()
  // removes it.
  std::erase_if(held_, [&](const Held& h) { return h.pad == id && h.source == source && h.key == key; });
  held_.push_back({id, source, key});
  in.keyPress(key);
  nextRepeat_ = now + kRepeatDelay;
}

void Gamepads::letGo(SDL_JoystickID id, Source source, Key key, double now) {
  // Asked before the erase, which changes what is at the back. Letting go of a direction further
  // down leaves the repeat timing alone.
  bool wasRepeating = !held_.empty() && held_.back().pad == id && held_.back().source == source &&
                      held_.back().key == key;
  std::erase_if(held_, [&](const Held& h) { return h.pad == id && h.source == source && h.key == key; });
  // A direction still held underneath takes over, after the usual delay.
  if (wasRepeating) nextRepeat_ = now + kRepeatDelay;
}

void Gamepads::update(Input& in, double now) {
  if (held_.empty() || now < nextRepeat_) return;
  in.keyPress(held_.back().key, true);
  // One repeat a frame at most; after a long frame the repeats do not pile up.
  nextRepeat_ += kRepeatInterval;
  // Due at 1.00 and called at 1.05, the next repeat is 1.11, keeping the rhythm; called at 1.50,
  // 1.11 has passed already, so it becomes 1.61.
  if (nextRepeat_ <= now) nextRepeat_ = now + kRepeatInterval;
}

double Gamepads::nextRepeat() const { return held_.empty() ? kNoWake : nextRepeat_; }

void pumpGamepadEvents(Gamepads& pads, Input& in, double now) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) pads.handle(e, in, now);
  // Runs after the queue is empty, so a direction released in this batch does not repeat once
  // more.
  pads.update(in, now);
}

}  // namespace eng::sdl
