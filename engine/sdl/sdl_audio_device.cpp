#include "engine/sdl/sdl_audio_device.h"

#include <cmath>

#include "engine/format.h"
#include "engine/log.h"

namespace eng::sdl {
namespace {

constexpr int kLoopChannel = 0;
constexpr int kChannels = 16;

int mixVolume(float v) { return int(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(eng::format("No audio ({}); the game runs silent", SDL_GetError()));
    return nullptr;
  }
  // Mono 16-bit at the clips' own rate, exactly: the clips' samples go to the mixer unconverted.
  if (Mix_OpenAudioDevice(Pcm::kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    Log::warning(eng::format("No audio device ({}); the game runs silent", Mix_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0: the loop
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(AudioClip clip) {
  std::shared_ptr<const Pcm> pcm = Audio::sharedPcm(clip);
  if (!pcm || pcm->samples.empty()) return nullptr;
  Converted& c = chunks_[clip.id];
  if (c.chunk && c.pcm == pcm) return c.chunk.get();
  // New, or its sound was replaced: stop whatever still plays from the old buffer before letting it go.
  if (c.chunk)
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_GetChunk(ch) == c.chunk.get()) Mix_HaltChannel(ch);
  c.chunk.reset();
  c.pcm = std::move(pcm);
  // The mixer only reads the buffer it is given; QuickLoad_RAW takes it without copying.
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(c.pcm->samples.data()));
  c.chunk.reset(Mix_QuickLoad_RAW(bytes, Uint32(c.pcm->samples.size() * 2)));
  if (!c.chunk) Log::warning(eng::format("Sound '{}' could not be loaded: {}", Audio::name(clip), Mix_GetError()));
  return c.chunk.get();
}

void SdlAudioDevice::playOneShot(AudioClip clip, float volume) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, mixVolume(volume));  // all channels busy: this one is dropped
}

void SdlAudioDevice::playLoop(AudioClip clip, float volume) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  Mix_Volume(kLoopChannel, mixVolume(volume));
  Mix_PlayChannel(kLoopChannel, chunk, -1);
}

void SdlAudioDevice::stopLoop() {
  Mix_HaltChannel(kLoopChannel);
}

void SdlAudioDevice::setLoopVolume(float volume) { Mix_Volume(kLoopChannel, mixVolume(volume)); }

}  // namespace eng::sdl
