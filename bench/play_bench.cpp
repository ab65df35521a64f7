// The play scene's hot paths: the move finder on a board without a move, and whole frames of a big cascade.
#include <benchmark/benchmark.h>

#include <string>

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "board/LevelFile.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "flow/PLayerInfo.h"
#include "play/GameController.h"
#include "play/Supporter.h"
#include "scenes/scene_registry.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

std::string fullBoard() {
  std::string text;
  for (int row = 0; row < 9; ++row) text += "1,1,1,1,1,1,1\n";
  return text;
}

// A headless play scene on a full plain board, opened for play.
struct PlayScene {
  eng::World world;
  eng::Input input;
  PlayScene() {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    registerLevelText("bench", fullBoard());
    PLayerInfo::MODE = 1;
    PLayerInfo::MapPlayer = Player{};
    PLayerInfo::MapPlayer.Level = 5;
    PLayerInfo::MapPlayer.Name = "bench";
    scenes::registerScenes(world);
    world.loadSceneNow("PlayScene");
    for (int i = 0; i < 120; ++i) step();
  }
  void step() { world.step(kFrame, input); }
  template <class F>
  void forEachJewel(F&& f) {
    auto& grid = JewelSpawner::spawn->JewelGribScript;
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 9; ++y)
        if (JewelObj* j = grid[x][y].get()) f(*j, x, y);
  }
};

// Rows alternate 0 1 2 3 4 5 0 and 3 4 5 0 1 2 3: no two neighbours alike and no gap of one kind to fill.
void paintNoMoveBoard(PlayScene& scene) {
  scene.forEachJewel([](JewelObj& j, int x, int y) {
    j.jewel.JewelType = (x + (y % 2) * 3) % 6;
    j.jewel.JewelPower = 0;
  });
}

void BM_isNoMoreMoveWithoutAMove(benchmark::State& state) {
  PlayScene scene;
  paintNoMoveBoard(scene);
  Supporter& finder = *Supporter::sp;
  bool found = true;
  for (auto _ : state) {
    found = finder.isNoMoreMove();
    benchmark::DoNotOptimize(found);
  }
  if (found) state.SkipWithError("the board was meant to have no move");
}
BENCHMARK(BM_isNoMoreMoveWithoutAMove);

// A magic jewel clears one kind, and the BOOM jewels among them chain through the board: the time of one
// frame, averaged over the frames of the whole cascade.
void BM_CascadeFrame(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<PlayScene>();
    paintNoMoveBoard(*scene);
    scene->forEachJewel([](JewelObj& j, int x, int y) {
      if ((x + y) % 3 == 0) j.jewel.JewelPower = 1;  // BOOM jewels everywhere: long chains
    });
    JewelObj* magic = JewelSpawner::spawn->JewelGribScript[3][4].get();
    magic->jewel.JewelType = 8;
    magic->jewel.JewelPower = 8;
    state.ResumeTiming();
    magic->Destroy();
    for (int i = 0; i < 180; ++i) scene->step();  // 3 s: the chains, the drop and the refill
    frames += 180;
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(double(frames));
  state.counters["per_frame"] =
      benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
