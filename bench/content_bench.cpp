// Start-up cost of the generated content: the game draws its sprites at the window's pixel size and
// synthesizes its sounds before the first scene, so each piece must be quick.
#include <benchmark/benchmark.h>

#include "content/cell_art.h"
#include "content/effect_art.h"
#include "content/jewel_art.h"
#include "content/sound_synth.h"
#include "content/ui_art.h"

namespace {

void BM_Jewel(benchmark::State& state) {
  const int px = int(state.range(0));
  for (auto _ : state)
    for (int kind = 0; kind < 7; ++kind) benchmark::DoNotOptimize(content::drawJewel(kind, px));
  state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_Jewel)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_SpecialJewels(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(content::drawMagicJewel(64));
    benchmark::DoNotOptimize(content::drawStar(64));
  }
}
BENCHMARK(BM_SpecialJewels)->Unit(benchmark::kMicrosecond);

void BM_Cell(benchmark::State& state) {
  const int layers = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(content::drawCell(layers, 64));
}
BENCHMARK(BM_Cell)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_Crash(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::drawCrash(0, 64));
}
BENCHMARK(BM_Crash)->Unit(benchmark::kMicrosecond);

void BM_Panel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::drawPanel(400, 300));
}
BENCHMARK(BM_Panel)->Unit(benchmark::kMicrosecond);

void BM_IconButton(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::drawIconButton(content::Icon::Restart, 96));
}
BENCHMARK(BM_IconButton)->Unit(benchmark::kMicrosecond);

void BM_BoardBackground(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::drawBoardBackground(480, 800));
}
BENCHMARK(BM_BoardBackground)->Unit(benchmark::kMillisecond);

void BM_Splash(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::drawSplash(480, 800));
}
BENCHMARK(BM_Splash)->Unit(benchmark::kMillisecond);

void BM_SoundClips(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < content::kSoundClipCount; ++i) benchmark::DoNotOptimize(content::synthSoundClip(i));
}
BENCHMARK(BM_SoundClips)->Unit(benchmark::kMillisecond);

void BM_MenuMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::synthMenuMusic());
}
BENCHMARK(BM_MenuMusic)->Unit(benchmark::kMillisecond);

}  // namespace
