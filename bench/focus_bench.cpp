// The frame cost of keyboard and gamepad focus while its ring is shown (with it hidden the focus does nothing
// in a frame): on a real level with the board focused, and with the pause panel open over it.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/RunState.h"
#include "engine/focus.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/world.h"
#include "flow/Timer.h"
#include "play/GameController.h"
#include "scenes/scene_registry.h"
#include "scenes/start_options.h"

namespace {

void BM_FocusFrame(benchmark::State& state) {
  RunState::reset();
  eng::installPrefs(std::make_unique<eng::Prefs>());
  eng::random().seed(5);
  eng::World world;
  world.setScreenSize({480, 800});
  scenes::registerScenes(world);
  eng::FocusSystem& focus = eng::FocusSystem::install(world);
  scenes::StartOptions start;
  start.level = 12;
  scenes::startGame(world, "PlayScene", start);
  eng::Input input;
  for (int i = 0; i < 240; ++i) {  // the level opens
    input.nextFrame();
    world.step(1.f / 60, input);
  }
  if (state.range(0) == 1 && Timer::timer) Timer::timer->Pause();
  input.nextFrame();
  input.keyPress(eng::Key::Down);  // shows the focus
  world.step(1.f / 60, input);
  input.nextFrame();
  world.step(1.f / 60, input);
  if (!focus.shown() || !focus.focused()) state.SkipWithError("the focus did not show");
  for (auto _ : state) focus.handle();
  state.SetLabel(focus.focused() ? focus.focused()->name() : "");
}
BENCHMARK(BM_FocusFrame)->Arg(0)->Arg(1)->ArgName("paused")->Unit(benchmark::kMicrosecond);

}  // namespace
