// The autoplay bot on a real Arcade level, headless: 16,200 frames (the 270 s of a level's clock at 60 frames a
// second) of play, the board checked after every frame as an autoplay run does. A level won early is played
// again, so every iteration covers the same number of frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/ui_system.h"
#include "engine/world.h"
#include "play/AutoPlayer.h"
#include "play/BoardInvariant.h"
#include "scenes/scene_registry.h"
#include "scenes/start_options.h"

namespace {

constexpr long kLevelFrames = 16200;
constexpr float kFrame = 1.f / 60.f;

void BM_BotPlaysALevel(benchmark::State& state) {
  eng::installPrefs(std::make_unique<eng::Prefs>());
  eng::random().seed(11);
  eng::World world;
  scenes::registerScenes(world);
  eng::UiSystem::install(world);
  scenes::StartOptions start;
  start.level = int(state.range(0));
  start.autoplay = true;
  scenes::startGame(world, "PlayScene", start);
  eng::Input input;
  long broken = 0;
  long ended = 0;
  for (auto _ : state) {
    for (long f = 0; f < kLevelFrames; ++f) {
      input.nextFrame();
      world.step(kFrame, input);
      if (checkBoardInvariant()) ++broken;
      if (!AutoPlayer::bot) world.createObject("AutoPlayer").addComponent<AutoPlayer>();
      if (AutoPlayer::resultsShown() && world.loadScene("PlayScene")) ++ended;
    }
  }
  state.counters["frames"] = double(kLevelFrames);
  state.counters["levels_ended"] = benchmark::Counter(double(ended), benchmark::Counter::kAvgIterations);
  state.counters["broken_frames"] = double(broken);
}
BENCHMARK(BM_BotPlaysALevel)->Arg(1200)->Arg(2400)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
