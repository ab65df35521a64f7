// Start-up cost of the generated content: the game draws its sprites at the window's pixel size and
// synthesizes its sounds before the first scene, so each piece must be quick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/cell_art.h"
#include "content/effect_art.h"
#include "content/jewel_art.h"
#include "content/menu_music.h"
#include "content/sound_synth.h"
#include "content/ui_art.h"
#include "engine/channel_mixer.h"
#include "engine/packed_pcm.h"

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

// The sounds are kept packed: packing them once made, and the share of their size they then take.
void BM_PackSounds(benchmark::State& state) {
  std::vector<eng::Pcm> sounds{content::synthMenuMusic()};
  for (int i = 0; i < content::kSoundClipCount; ++i) sounds.push_back(content::synthSoundClip(i));
  double raw = 0, packed = 0;
  for (auto _ : state) {
    raw = packed = 0;
    for (const eng::Pcm& pcm : sounds) {
      const eng::PackedPcm p(pcm);
      raw += double(pcm.samples.size() * 2);
      packed += double(p.packedBytes());
    }
  }
  state.counters["packed_share"] = packed / raw;
  state.counters["packed_KiB"] = packed / 1024;
}
BENCHMARK(BM_PackSounds)->Unit(benchmark::kMillisecond);

// The audio thread's work while the menu music plays with a one-shot over it: one second of sound mixed,
// from the packed clips, as the sound card asks for it (1024 samples at a time).
void BM_MixMusicSecond(benchmark::State& state) {
  auto music = std::make_shared<const eng::PackedPcm>(content::synthMenuMusic());
  auto click = std::make_shared<const eng::PackedPcm>(content::synthSoundClip(0));
  eng::ChannelMixer mixer;
  mixer.playLoop(music, 1.f);
  std::vector<int16_t> out(1024);
  for (auto _ : state)
    for (int done = 0; done < eng::Pcm::kRate; done += int(out.size())) {
      if (done == 0) mixer.playOneShot(click, 0.5f);
      mixer.mix(out.data(), int(out.size()));
      benchmark::DoNotOptimize(out.data());
    }
  // Seconds of work per second of sound, as a share of one core.
  state.counters["core_percent"] = benchmark::Counter(0.01, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixMusicSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
