// The world maps, without a window: entering a map (its frames from the scene load to buttons that react,
// paced like the window's so the pictures are made off the frame meanwhile; each frame's work on the game's
// thread, with its draw list and the pictures it shows); a frame of a map scrolling; and the shell bot
// playing levels 1 to 20 through the map. The window's own figures (a still map, a scrolling map in the
// software renderer) are in window_bench.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "common/RunState.h"
#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/ui_system.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/MapWorld.h"
#include "flow/PlayerUtils.h"
#include "scenes/map_art.h"
#include "scenes/scene_registry.h"
#include "scenes/shell_bot.h"
#include "scenes/start_options.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The game's scenes without a window, at the window's design size; the records of a player at `frontier`.
struct Maps {
  eng::World world;
  eng::Input input;
  eng::DrawList list;
  explicit Maps(int frontier) {
    RunState::reset();
    eng::installPrefs(std::make_unique<eng::Prefs>());
    eng::random().seed(3);
    world.setScreenSize({480, 800});
    scenes::registerScenes(world);
    eng::UiSystem::install(world);
    scenes::mapart::setMadeAhead(true);
    while (eng::Audio::prepareNext()) {
    }
    std::string text;
    for (int level = 1; level <= 2500; ++level)
      text += level < frontier ? "False,2,70000,0," : level == frontier ? "False,0,0,0," : "True,0,0,0,";
    eng::prefs().setString(PlayerUtils::KEY_DATA, text);
    eng::prefs().setInt(DataLoader::KEY_FRISTTIME, 1);
    eng::prefs().setString(DataLoader::KEY_FIRST_TIME_OPEN_GAME, "NO");
  }
  ~Maps() { RunState::reset(); }
  // A frame as the window runs one: the frame, its draw list, the pictures it shows made (not those under a
  // picture that covers the window, which the window does not draw). Thread seconds.
  double drawnFrame() {
    double began = threadSeconds();
    world.step(kFrame, input, [this] { eng::buildDrawList(world, list); });
    input.nextFrame();
    for (size_t i = firstShown(); i < list.commands.size(); ++i)
      if (uint32_t t = list.commands[i].texture) eng::SpriteRegistry::image(t);
    return threadSeconds() - began;
  }
  size_t firstShown() const {
    for (size_t i = list.commands.size(); i-- > 0;) {
      const eng::DrawCommand& c = list.commands[i];
      bool covers = c.kind == eng::DrawKind::Image && c.color.a >= 1 && c.rotation == 0 && c.dest.x <= 0 &&
                    c.dest.y <= 0 && c.dest.x + c.dest.w >= list.screen.x && c.dest.y + c.dest.h >= list.screen.y;
      const eng::Image* picture = covers && c.texture ? eng::SpriteRegistry::image(c.texture) : nullptr;
      if (picture && std::all_of(picture->pixels.begin(), picture->pixels.end(), [](uint32_t p) { return p >> 24 == 0xFF; }))
        return i;
    }
    return 0;
  }
  static bool touchable() {
    CameraMovement* camera = CameraMovement::mcamera.get();
    return DataLoader::enableclick || (camera && camera->isPopup);
  }
};

// From the scene load to buttons that react, frames paced at 60 a second as in the window, and a second more
// (the pop-up opens). Counters: frames and game seconds to buttons that react, and the dearest and the mean
// frame's work (ms), and the scene's build at the end of the frame that asked for it (ms). The first iteration is
// the first visit of the process (its pictures made then).
void BM_EnterMap(benchmark::State& state) {
  const MapWorld& w = kMapWorlds[size_t(state.range(0) - 1)];
  Maps maps(w.firstLevel + 40);
  maps.world.loadSceneNow("HomeScene");
  maps.drawnFrame();
  double worst = 0, total = 0, frames = 0, seconds = 0, load = 0;
  for (auto _ : state) {
    double loadBegan = threadSeconds();
    maps.world.loadSceneNow(w.scene);  // the end of the frame that asked for it
    load = std::max(load, threadSeconds() - loadBegan);
    double began = maps.world.time().time;
    int n = 0;
    auto next = std::chrono::steady_clock::now();
    int touchableAt = -1;
    for (; touchableAt < 0 || n < touchableAt + 60; ++n) {
      next += std::chrono::microseconds(16667);
      double cost = maps.drawnFrame();
      worst = std::max(worst, cost);
      total += cost;
      if (touchableAt < 0 && Maps::touchable()) {
        touchableAt = n + 1;
        seconds += maps.world.time().time - began;
      }
      std::this_thread::sleep_until(next);
    }
    frames += touchableAt;
  }
  state.counters["frames_to_touchable"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["seconds_to_touchable"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
  state.counters["worst_frame_ms"] = 1000 * worst;
  state.counters["scene_build_ms"] = 1000 * load;
  state.counters["mean_frame_ms"] = 1000 * total / std::max(1.0, frames + 60.0 * double(state.iterations()));
}
BENCHMARK(BM_EnterMap)->Arg(1)->Arg(2)->Arg(5)->Iterations(3)->Unit(benchmark::kSecond);

// One frame of a map scrolling under the wheel, with its draw list: the game's part of a scrolling frame.
void BM_ScrollFrame(benchmark::State& state) {
  Maps maps(560);
  maps.world.loadSceneNow("MapScene_World2");
  for (int i = 0; i < 400 && !Maps::touchable(); ++i) maps.drawnFrame();
  if (CameraMovement::mcamera && CameraMovement::mcamera->isPopup) CameraMovement::mcamera->UnfreezeMap();
  float direction = 1;
  for (auto _ : state) {
    CameraMovement& camera = *CameraMovement::mcamera;
    if (camera.object().position().y > 500) direction = -1;
    if (camera.object().position().y < 5) direction = 1;
    maps.input.moveTo({240, 400});
    maps.input.wheel = {0, direction * 2};
    maps.drawnFrame();
  }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// The bot from the home screen through levels 1 to 20: CPU seconds of the process, and game seconds.
void BM_ShellBotLevels1To20(benchmark::State& state) {
  double cpu = 0, game = 0, levels = 0;
  for (auto _ : state) {
    RunState::reset();
    eng::installPrefs(std::make_unique<eng::Prefs>());
    eng::random().seed(42);
    scenes::mapart::setMadeAhead(false);  // headless: nothing is shown
    eng::World world;
    world.setScreenSize({480, 800});
    scenes::registerScenes(world);
    eng::UiSystem::install(world);
    scenes::StartOptions start;
    start.autoplay = true;
    scenes::startGame(world, "HomeScene", start);
    scenes::ShellBot bot;
    eng::Input input;
    long checks = 0;
    std::string failure;
    double began = processSeconds();
    for (long f = 0; f < 60L * 60 * 60 && bot.played().size() < 20; ++f) {
      bot.inject(world, input);
      world.step(kFrame, input);
      input.nextFrame();
      scenes::afterFrame(world, start, checks, failure);
    }
    cpu += processSeconds() - began;
    game += world.time().time;
    levels += double(bot.played().size());
  }
  state.counters["cpu_seconds"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["game_seconds"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
  state.counters["levels"] = benchmark::Counter(levels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShellBotLevels1To20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
