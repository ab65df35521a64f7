#include "engine/sdl/sdl_audio_device.h"

#include "engine/format.h"
#include "engine/log.h"

namespace eng::sdl {

class SdlAudioDevice::Locked {
 public:
  explicit Locked(SdlAudioDevice& device) : device_(device) { SDL_LockAudioDevice(device_.id_); }
  ~Locked() { SDL_UnlockAudioDevice(device_.id_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ChannelMixer* operator->() { return &device_.mixer_; }

 private:
  SdlAudioDevice& device_;
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(eng::format("No audio ({}); the game runs silent", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  // Mono 16-bit at the clips' own rate, exactly: the clips' samples are mixed unconverted (SDL converts the
  // mix when the card wants another format).
  SDL_AudioSpec want{};
  want.freq = Pcm::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::fill;
  want.userdata = device.get();
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device->id_ == 0) {
    Log::warning(eng::format("No audio device ({}); the game runs silent", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device->id_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(id_);  // the audio thread is done once this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioDevice*>(self)->mixer_.mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

void SdlAudioDevice::playOneShot(AudioClip clip, float volume) {
  std::shared_ptr<const PackedPcm> pcm = Audio::sharedPcm(clip);
  Locked(*this)->playOneShot(std::move(pcm), volume);  // all channels busy: this one is dropped
}

void SdlAudioDevice::playLoop(AudioClip clip, float volume) {
  std::shared_ptr<const PackedPcm> pcm = Audio::sharedPcm(clip);
  Locked(*this)->playLoop(std::move(pcm), volume);
}

void SdlAudioDevice::stopLoop() { Locked(*this)->stopLoop(); }

void SdlAudioDevice::setLoopVolume(float volume) { Locked(*this)->setLoopVolume(volume); }

}  // namespace eng::sdl
