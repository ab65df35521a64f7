#include "engine/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/device.h"
#include "engine/draw_list.h"
#include "engine/frame_change.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_display_check.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/sdl_text_cache.h"
#include "engine/sdl/sdl_video.h"
#include "engine/world.h"

namespace eng {
namespace {

// SDL itself, started first and shut down last.
struct SdlSession {
  bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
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

  SdlOptions options_;
  SdlSession session_;
  sdl::Video video_;
  std::optional<sdl::TextCache> texts_;
  std::optional<sdl::Painter> painter_;
  std::unique_ptr<sdl::SdlAudioDevice> audio_;
  bool audioTried_ = false;
  DrawList list_;
  FrameChangeDetector detector_;
  std::vector<std::string> pendingShots_;
  std::vector<PixelRect> areas_;  // the parts of the window that changed this frame
  long drawn_ = 0;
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

long SdlBackend::run(World& world, const RunOptions& options) {
  Input input;
  Pacer pacer(displayInterval(video_.window()));
  world.setScreenSize(video_.outputSize());
  detector_.invalidate();
  long frames = 0;
  double elapsed = 0, last = pacer.now() - 1.0 / 60.0;
  while (!world.quitRequested() && !limitReached(options, frames, elapsed)) {
    input.nextFrame();
    sdl::WindowEvents events = sdl::pumpEvents(video_, input);
    if (events.quit) break;
    if (events.toggleFullscreen) video_.toggleFullscreen();
    if (events.resized) world.setScreenSize(video_.outputSize());
    if (events.resized || events.exposed) detector_.invalidate();

    double now = pacer.now();
    auto delta = float(now - last);
    last = now;
    world.step(delta, input, [&] { buildDrawList(world, list_); });
    ++frames;
    elapsed += delta;

    bool shoot = wantsScreenshot(options, frames);
    bool presented = false;
    // The software renderer keeps its picture between frames: only the part that changed is drawn again.
    bool changed = video_.software() ? detector_.changed(list_, areas_) : detector_.changed(list_);
    if (changed || shoot) {
      painter_->draw(list_, video_.software() && changed && !shoot ? &areas_ : nullptr);
      if (shoot) takeScreenshots(options, frames);
      SDL_RenderPresent(video_.renderer());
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
  Log::info(eng::format("{} frames run, {} frames drawn", frames, drawn_));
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
