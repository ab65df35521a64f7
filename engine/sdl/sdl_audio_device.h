#pragma once
// The sound card through SDL's audio: our own channel mixer (engine/channel_mixer.h) fills SDL's buffers on
// its audio thread; one-shots take a free channel, the loop (the music) keeps channel 0 to itself.
#include <SDL.h>

#include <memory>

#include "engine/audio.h"
#include "engine/channel_mixer.h"

namespace eng::sdl {

class SdlAudioDevice : public AudioDevice {
 public:
  // Null, with one logged line, when no audio device can be opened: the game then runs silent.
  static std::unique_ptr<SdlAudioDevice> open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void playOneShot(AudioClip clip, float volume) override;
  void playLoop(AudioClip clip, float volume) override;
  void stopLoop() override;
  void setLoopVolume(float volume) override;

 private:
  SdlAudioDevice() = default;
  static void fill(void* self, Uint8* stream, int bytes);
  // The mixer, for the duration of one call, away from the audio thread.
  class Locked;

  SDL_AudioDeviceID id_ = 0;
  ChannelMixer mixer_;
};

}  // namespace eng::sdl
