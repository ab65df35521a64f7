// The work of opening a panel of the shell: the frame in which a tap opens it, with its draw list and the
// pictures it shows for the first time made (those the still screen before had not made yet), headless at
// the window's design size. A panel should open
// within one frame of work (16 ms). The still screens' CPU share is measured in the window by window_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <memory>
#include <string>

#include "common/RunState.h"
#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/input_script.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "engine/ui_system.h"
#include "engine/world.h"
#include "flow/PLayerInfo.h"
#include "scenes/scene_registry.h"

namespace {

// A run of the game's scenes without a window, its clips made as the loading screen makes them.
struct Shell {
  eng::World world;
  eng::Input input;
  eng::DrawList list;
  Shell() {
    RunState::reset();
    eng::installPrefs(std::make_unique<eng::Prefs>());
    world.setScreenSize({480, 800});
    scenes::registerScenes(world);
    eng::UiSystem::install(world);
    while (eng::Audio::prepareNext()) {
    }
  }
  ~Shell() { RunState::reset(); }
  void play(const std::string& text) {
    eng::ScriptPlayer player(eng::parseInputScript(text).lines);
    for (int i = 0; i < 6000 && !player.finished(); ++i) {
      player.inject(world, input);
      drawnFrame();  // what is on screen before the tap has been drawn, as in the window
      // The window makes the pictures not shown yet while the screen stands still.
      if (world.idleTime() > 0) eng::SpriteRegistry::prepareNext();
    }
  }
  // One frame as the window runs it: the frame, its draw list, the pictures it shows made. Seconds taken.
  double drawnFrame() {
    auto began = std::chrono::steady_clock::now();
    world.step(1.f / 60.f, input, [this] { eng::buildDrawList(world, list); });
    input.nextFrame();
    for (const eng::DrawCommand& c : list.commands)
      if (c.texture) eng::SpriteRegistry::image(c.texture);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  // The tap's frame and the one after it (a scene load happens at the end of the tap's frame).
  std::pair<double, double> tap(const char* name) {
    eng::ScriptLine press;
    press.number = 1;
    press.op = eng::ScriptLine::Op::Press;
    press.name = name;
    eng::ScriptPlayer player({press});
    player.inject(world, input);
    double first = drawnFrame();
    return {first, drawnFrame()};
  }
};

struct Case {
  const char* scene;
  const char* before;  // the script that brings the screen to the tap
  const char* button;
};

// Manual time: the dearer of the tap's frame and the next. Counters: the first opening in the process (its
// pictures made then) and the openings after it.
void openPanel(benchmark::State& state, Case c) {
  double first = -1, again = 0;
  int agains = 0;
  for (auto _ : state) {
    Shell shell;
    if (std::string(c.scene) == "PlayScene") {
      PLayerInfo::MODE = MODE_ARCADE;
      Player level;
      level.Level = 2;
      level.Name = std::to_string(level.Level);
      PLayerInfo::MapPlayer = level;
    }
    shell.world.loadSceneNow(c.scene);
    shell.play(c.before);
    auto [tapFrame, nextFrame] = shell.tap(c.button);
    double worst = std::max(tapFrame, nextFrame);
    state.SetIterationTime(worst);
    if (first < 0) {
      first = worst;
    } else {
      again += worst;
      ++agains;
    }
  }
  state.counters["first_open_ms"] = first * 1000;
  state.counters["open_again_ms"] = agains ? again / agains * 1000 : 0;
}

// The first iteration makes the panel's pictures; the others find them made, as a second opening does.
BENCHMARK_CAPTURE(openPanel, home_settings, Case{"HomeScene", "wait 0.5\n", "BtnSettings"})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openPanel, home_fresh_start, Case{"HomeScene", "wait 0.5\n", "BtnRestore"})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openPanel, home_to_info, Case{"HomeScene", "wait 0.5\n", "BtnInfo"})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openPanel, info_help, Case{"InfoScene", "wait 0.5\n", "BtnHelp"})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openPanel, level_pause, Case{"PlayScene", "wait 2\n", "BtnPause"})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
