// Frame costs of the engine: a headless frame of a busy but idle scene, and the draw list alone.
#include <benchmark/benchmark.h>

#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/frame_change.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace eng;

namespace {

// Waits a long time, as a jewel's idle blink or a clock between ticks does.
class Waiter : public Component {
 protected:
  void start() override { startRoutine(wait(), "wait"); }

 private:
  static Routine wait() {
    for (;;) co_await WaitSeconds{1000.f};
  }
};

Sprite picture() {
  Image image(16, 16);
  for (auto& p : image.pixels) p = 0xFF8040C0u;
  return SpriteRegistry::add(std::move(image));
}

// 1000 sprites on screen (a 40 x 25 grid), 500 of them with a waiting routine, and a small canvas.
struct IdleScene {
  World world;
  IdleScene() {
    world.createObject("Camera").addComponent<Camera>();
    Sprite sprite = picture();
    for (int i = 0; i < 1000; ++i) {
      auto& o = world.createObject("gem");
      o.localPosition = {float(i % 40) * 0.12f - 2.4f, float(i / 40) * 0.36f - 4.5f, float(i % 3)};
      auto& sr = o.addComponent<SpriteRenderer>();
      sr.sprite = sprite;
      sr.size = {0.1f, 0.1f};
      if (i % 2 == 0) o.addComponent<Waiter>();
    }
    auto& canvas = world.createObject("Canvas").addComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
      auto& e = world.createObject("hud", &canvas.object());
      e.localPosition = {0, float(i) * 30.f - 300.f, 0};
      e.addComponent<UiImage>().size = {200, 24};
      e.addComponent<UiText>().text = "Score 1234";
    }
    world.step(1.f / 60.f, Input{});  // starts run and the routines reach their waits
  }
};

void headlessFrame(benchmark::State& state) {
  IdleScene scene;
  auto backend = makeHeadlessBackend();
  RunOptions one;
  one.maxFrames = 1;
  for (auto _ : state) benchmark::DoNotOptimize(backend->run(scene.world, one));
  state.counters["routines"] = double(scene.world.scheduler().count());
}
BENCHMARK(headlessFrame)->Unit(benchmark::kMicrosecond);

// The same frame without building the draw list: the share of the objects, routines and updates.
void stepWithoutDrawing(benchmark::State& state) {
  IdleScene scene;
  Input input;
  for (auto _ : state) scene.world.step(1.f / 60.f, input);
}
BENCHMARK(stepWithoutDrawing)->Unit(benchmark::kMicrosecond);

void drawListBuild(benchmark::State& state) {
  IdleScene scene;
  DrawList list;
  for (auto _ : state) {
    buildDrawList(scene.world, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(drawListBuild)->Unit(benchmark::kMicrosecond);

// What the window pays on a still frame before deciding to skip it.
void unchangedFrameCheck(benchmark::State& state) {
  IdleScene scene;
  DrawList list;
  buildDrawList(scene.world, list);
  FrameChangeDetector detector;
  detector.changed(list);
  for (auto _ : state) benchmark::DoNotOptimize(detector.changed(list));
}
BENCHMARK(unchangedFrameCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
