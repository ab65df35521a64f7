#pragma once
// A backend runs frames of the world: the SDL window or headless. The same game code runs on both.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/window_placement.h"

namespace eng {

class World;
struct DrawList;

struct RunOptions {
  long maxFrames = -1;      // stop after this many frames (-1: no limit)
  double maxSeconds = -1;   // stop after this much running time (unscaled: a paused game still ends)
  std::function<void(World&)> afterFrame;  // e.g. the autoplay bot, report bookkeeping
  // Adds to each frame's input what a script or test plays, after what the player did (both backends).
  std::function<void(World&, Input&)> inject;
  // The window saved as a PNG once each such frame (1 = the first) is drawn. Headless: ignored.
  struct Screenshot {
    long frame;
    std::string path;
  };
  std::vector<Screenshot> screenshots;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Runs frames until quit, window close or a limit. Returns the number of frames run.
  virtual long run(World& world, const RunOptions& options) = 0;
  // Saves the next frame drawn as a PNG (e.g. from afterFrame). False when this backend draws nothing.
  virtual bool requestScreenshot(const std::string& path) {
    (void)path;
    return false;
  }
  // What the last frame run draws, if this backend can tell (tests look at what would be drawn). Headless:
  // built on this call, from the world last run, which must still be alive.
  virtual const DrawList* lastDrawList() const { return nullptr; }
  // Frames actually drawn and presented (the window skips frames that look like the last one).
  virtual long framesDrawn() const { return 0; }
  // The window's size and state now, for the next run to open as this one ends. None without a window.
  virtual std::optional<WindowPlacement> windowPlacement() const { return std::nullopt; }
};

// Headless: no window, no audio device, fixed steps (1/60 s unless set) as fast as possible, and input
// injected by the caller (`inject` is called before every frame).
std::unique_ptr<Backend> makeHeadlessBackend(float step = 1.f / 60.f,
                                             std::function<void(World&, Input&)> inject = {});

}  // namespace eng
