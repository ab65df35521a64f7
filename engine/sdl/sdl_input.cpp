/*
 * Drains SDL's event queue once per call, splitting it three ways: mouse, wheel and keys change
 * Input, window matters are gathered in the returned WindowEvents, and the rest goes to the
 * callback. Mouse positions pass through the Video's toOutput() before Input sees them.
 */
#include "engine/sdl/sdl_input.h"

namespace eng::sdl {
namespace {

// Held arrows and Page Up / Down repeat (at the desktop's own rate); a held Escape, Space or Enter does not.
void keyDown(const SDL_KeyboardEvent& e, Input& in) {
  bool repeat = e.repeat != 0;
  switch (e.keysym.sym) {
    case SDLK_LEFT: in.keyPress(Key::Left, repeat); return;
    case SDLK_RIGHT: in.keyPress(Key::Right, repeat); return;
    case SDLK_UP: in.keyPress(Key::Up, repeat); return;
    case SDLK_DOWN: in.keyPress(Key::Down, repeat); return;
    case SDLK_PAGEUP: in.keyPress(Key::PageUp, repeat); return;
    case SDLK_PAGEDOWN: in.keyPress(Key::PageDown, repeat); return;
    default: break;
  }
  // Keys that may repeat have returned by now; this stops the desktop's repeats for the ones
  // below.
  if (repeat) return;
  switch (e.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: in.keyPress(Key::Back); break;
    case SDLK_SPACE: in.keyPress(Key::Space); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: in.keyPress(Key::Enter); break;
    default: break;
  }
}

void windowEvent(const SDL_WindowEvent& e, Input& in, WindowEvents& out) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      in.focusLost = true;
      in.cancelPress();  // the button's release may never reach us
      break;
    // SDL sends this for size changes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: out.exposed = true; break;
    case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
    default: break;
  }
}

}  // namespace

WindowEvents pumpEvents(const Video& video, Input& in, const std::function<void(const SDL_Event&)>& others) {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_MOUSEMOTION: in.moveTo(video.toOutput(e.motion.x, e.motion.y)); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.press(video.toOutput(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.release(video.toOutput(e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL: {
        // Fractions from touchpads and smooth wheels; "natural" scrolling reports its steps turned over.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        // Added up, since several wheel events can arrive in one frame: steps of 0.25 and 0.5 give
        // 0.75, or -0.75 when flipped.
        in.wheel = in.wheel + Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
        break;
      }
      case SDL_KEYDOWN:
        // F11 never reaches Input. Each fresh press turns the flag over, so two presses in one
        // call cancel out, and a held key counts once.
        if (e.key.keysym.sym != SDLK_F11) keyDown(e.key, in);
        else if (!e.key.repeat) out.toggleFullscreen = !out.toggleFullscreen;
        break;
      case SDL_WINDOWEVENT: windowEvent(e.window, in, out); break;
      default:
        // The callback is empty by default, and calling an empty std::function throws.
        if (others) others(e);
        break;
    }
  }
  return out;
}

}  // namespace eng::sdl
