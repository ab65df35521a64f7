#include "engine/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/device.h"
#include "engine/draw_list.h"
#include "engine/frame_change.h"
#include "engine/frame_wake.h"
#include "engine/format.h"
#include "engine/scope_guard.h"
#include "engine/log.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_gamepad.h"
#include "engine/sdl/sdl_display_check.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/sdl_text_cache.h"
#include "engine/sdl/sdl_video.h"
#include "engine/world.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL opens a D-Bus connection (screen saver, input method) whose library keeps its buffers for the life of the
// process; a sanitized build of the windowed game would otherwise end every run reporting them as our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace eng {
namespace {

// SDL opens an X input method for typed text, which reads the whole compose table of the locale (about half a
// MiB, kept for the run). The game takes no typed text: SDL starts without one, unless the player names their
// own. The setting is put back at once, so that programs the game opens (the browser) get the player's.
bool startSdl() {
  const bool playersOwn = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!playersOwn) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!playersOwn) unsetenv("XCOMPOSEFILE");
  return ok;
}

// SDL itself, started first and shut down last.
struct SdlSession {
  bool ok = startSdl();
  SdlSession() {
    if (!ok)
      Log::error(eng::format("SDL did not start: {}; run with --headless to play without a window", SDL_GetError()));
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// Frame pacing when presenting does not wait for the display: sleep to the next frame's start.
class Pacer {
 public:
  explicit Pacer(double interval) : interval_(interval), freq_(double(SDL_GetPerformanceFrequency())) {
    next_ = now() + interval_;
  }
  double now() const { return double(SDL_GetPerformanceCounter()) / freq_; }
  double interval() const { return interval_; }
  void wait() {
    double t = now();
    if (next_ - t > 0.0005) SDL_Delay(Uint32((next_ - t) * 1000.0));
    next_ += interval_;
    if (next_ < t) next_ = t + interval_;  // fell behind: do not rush to catch up
  }
  void restart() { next_ = now() + interval_; }

 private:
  double interval_, freq_, next_ = 0;
};

// The event that wakes the sleeping loop for outside work (wakeFrameLoop); it carries nothing.
Uint32 wakeEventType = 0;
void pushWakeEvent() {
  SDL_Event e{};
  e.type = wakeEventType;
  SDL_PushEvent(&e);
}

double displayInterval(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const SdlOptions& options) : options_(options) {}

  bool open() {
    if (!session_.ok) return false;
    if (sdl::startedWithoutDisplay()) {
      Log::error(sdl::kNoDisplayMessage);
      return false;
    }
    if (!video_.open(options_)) return false;
    texts_.emplace(video_.renderer(), options_.fontPath, options_.boldFontPath, options_.textCacheEntries);
    painter_.emplace(video_.renderer(), *texts_, video_.software());
    if (video_.software()) painter_->blendOnto([window = video_.window()] { return SDL_GetWindowSurface(window); });
    pads_.emplace();
    return true;
  }

  // After the first frame is shown: finding the sound server can take a while, and the window should not
  // wait for it. What plays before goes to the silent device; the music then moves over.
  void openAudio() {
    if (!options_.audio || audioTried_) return;
    audioTried_ = true;
    audio_ = sdl::SdlAudioDevice::open();
    if (audio_) Audio::setDevice(audio_.get());
  }

  ~SdlBackend() override {
    if (audio_ && Audio::device() == audio_.get()) Audio::setDevice(nullptr);
  }

  long run(World& world, const RunOptions& options) override;

  bool requestScreenshot(const std::string& path) override {
    pendingShots_.push_back(path);
    return true;
  }
  const DrawList* lastDrawList() const override { return &list_; }
  long framesDrawn() const override { return drawn_; }
  std::optional<WindowPlacement> windowPlacement() const override { return video_.placement(); }

 private:
  bool limitReached(const RunOptions& o, long frames, double elapsed) const {
    return (o.maxFrames >= 0 && frames >= o.maxFrames) || (o.maxSeconds >= 0 && elapsed >= o.maxSeconds);
  }
  void takeScreenshots(const RunOptions& o, long frame);
  bool wantsScreenshot(const RunOptions& o, long frame) const;
  bool maySleep(const RunOptions& o, long frames) const;
  struct Clock {
    double lastFrame;  // when the last frame's time was taken
    double elapsed = 0;
  };
  void sleepWhileIdle(World& world, const RunOptions& o, Pacer& pacer, Input& input, Clock& clock);
  bool waitForEvent(double seconds);
  void present(const std::vector<PixelRect>* areas);

  SdlOptions options_;
  SdlSession session_;
  sdl::Video video_;
  std::optional<sdl::TextCache> texts_;
  std::optional<sdl::Painter> painter_;
  std::unique_ptr<sdl::SdlAudioDevice> audio_;
  bool audioTried_ = false;
  std::optional<sdl::Gamepads> pads_;
  DrawList list_;
  FrameChangeDetector detector_;
  std::vector<std::string> pendingShots_;
  std::vector<PixelRect> areas_;  // the parts of the window that changed this frame
  std::vector<SDL_Rect> rects_;   // the same, as sent to the display
  long drawn_ = 0;
  long slept_ = 0;  // frames run for time slept through
};

bool SdlBackend::wantsScreenshot(const RunOptions& o, long frame) const {
  if (!pendingShots_.empty()) return true;
  return std::any_of(o.screenshots.begin(), o.screenshots.end(),
                     [&](const RunOptions::Screenshot& s) { return s.frame == frame; });
}

void SdlBackend::takeScreenshots(const RunOptions& o, long frame) {
  for (const auto& s : o.screenshots)
    if (s.frame == frame) painter_->saveScreenshot(s.path);
  for (const auto& path : pendingShots_) painter_->saveScreenshot(path);
  pendingShots_.clear();
}

// In software only the parts drawn again are sent to the display; the rest of the window holds its picture.
void SdlBackend::present(const std::vector<PixelRect>* areas) {
  if (!areas) {
    SDL_RenderPresent(video_.renderer());
    return;
  }
  SDL_RenderFlush(video_.renderer());
  rects_.clear();
  for (const PixelRect& a : *areas) {
    PixelRect r = snapped(a);  // as the painter clipped its drawing to it
    if (r.w > 0 && r.h > 0) rects_.push_back({int(r.x), int(r.y), int(r.w), int(r.h)});
  }
  if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(video_.window(), rects_.data(), int(rects_.size()));
}

// A run that counts frames (a frame limit, a screenshot at a frame) has every frame run.
bool SdlBackend::maySleep(const RunOptions& o, long frames) const {
  if (o.maxFrames >= 0 || !pendingShots_.empty()) return false;
  return std::none_of(o.screenshots.begin(), o.screenshots.end(),
                      [&](const RunOptions::Screenshot& s) { return s.frame > frames; });
}

// True when an event came within `seconds` (kNoWake: however long it takes).
bool SdlBackend::waitForEvent(double seconds) {
  int ms = seconds >= double(INT32_MAX) / 1000 ? -1 : int(std::ceil(std::max(seconds, 0.0) * 1000));
  return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

// When the world has nothing due for more than a frame, sleeps until it has, an event comes or the run's
// time is up (waking only to let idle pictures go). The time slept, up to the frame about to run, goes to
// the world in one frame of its own: nothing comes due in it, so what it starts never begins with a leap.
void SdlBackend::sleepWhileIdle(World& world, const RunOptions& o, Pacer& pacer, Input& input, Clock& clock) {
  double due = std::min(clock.lastFrame + world.idleTime(), pads_->nextRepeat());  // a held d-pad repeats
  if (o.maxSeconds >= 0) due = std::min(due, clock.lastFrame + o.maxSeconds - clock.elapsed);
  double now = pacer.now();
  if (due < now + pacer.interval()) return;
  for (;;) {
    double until = due;
    if (uint64_t release = painter_->nextReleaseMs(); release != UINT64_MAX)
      until = std::min(until, now + (double(release) - double(SDL_GetTicks64())) / 1000.0);
    bool event = waitForEvent(until - now);
    painter_->releaseIdle();
    now = pacer.now();
    if (event || now >= due) break;
  }
  double slept = std::min(now, due) - pacer.interval() - clock.lastFrame;
  if (slept > 0) {
    input.nextFrame();
    world.stepSlept(slept, input);
    clock.lastFrame += slept;
    clock.elapsed += slept;
    ++slept_;
  }
  pacer.restart();
}

long SdlBackend::run(World& world, const RunOptions& options) {
  if (wakeEventType == 0) wakeEventType = SDL_RegisterEvents(1);
  if (wakeEventType != Uint32(-1)) setFrameLoopWaker(pushWakeEvent);
  ScopeGuard noWaker{[] { setFrameLoopWaker(nullptr); }};
  Input input;
  Pacer pacer(displayInterval(video_.window()));
  world.setScreenSize(video_.outputSize());
  detector_.invalidate();
  long frames = 0;
  Clock clock{pacer.now() - pacer.interval()};
  double& elapsed = clock.elapsed;
  while (!world.quitRequested() && !limitReached(options, frames, elapsed)) {
    if (maySleep(options, frames)) sleepWhileIdle(world, options, pacer, input, clock);
    input.nextFrame();
    double polled = pacer.now();
    sdl::WindowEvents events =
        sdl::pumpEvents(video_, input, [&](const SDL_Event& e) { pads_->handle(e, input, polled); });
    pads_->update(input, polled);
    if (events.quit) break;
    if (events.toggleFullscreen) video_.toggleFullscreen();
    if (events.resized) world.setScreenSize(video_.outputSize());
    if (events.resized || events.exposed) detector_.invalidate();
    if (options.inject) options.inject(world, input);

    double now = pacer.now();
    auto delta = float(now - clock.lastFrame);
    clock.lastFrame = now;
    world.step(delta, input, [&] { buildDrawList(world, list_); });
    ++frames;
    elapsed += delta;

    bool shoot = wantsScreenshot(options, frames);
    bool presented = false;
    // The software renderer keeps its picture between frames: only the part that changed is drawn again.
    bool changed = video_.software() ? detector_.changed(list_, areas_) : detector_.changed(list_);
    if (changed || shoot) {
      const std::vector<PixelRect>* areas = video_.software() && changed && !shoot ? &areas_ : nullptr;
      painter_->draw(list_, areas);
      if (shoot) takeScreenshots(options, frames);
      present(areas);
      presented = true;
      if (++drawn_ == 1)
        Log::info(eng::format("First frame shown {:.0f} ms after the process started",
                              secondsSinceProcessStart() * 1000));
    }
    painter_->releaseIdle();
    if (presented) openAudio();
    if (options.afterFrame) options.afterFrame(world);
    // With vsync, presenting already waited for the display.
    if (!(presented && video_.vsync())) pacer.wait();
    else pacer.restart();
  }
  Log::info(eng::format("{} frames run, {} more for time slept through, {} frames drawn", frames, slept_, drawn_));
  return frames;
}

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options) {
  // SDL reads the window's class from the environment when the window is made; one the user set stays.
  if (!options.appId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
  }
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->open()) return nullptr;
  return backend;
}

}  // namespace eng
