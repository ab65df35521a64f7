#pragma once
// The SDL_mixer audio device: each clip becomes a mixer chunk the first time it plays; one-shots take a
// free channel, the loop (the music) keeps channel 0 to itself.
#include <memory>
#include <unordered_map>

#include "engine/audio.h"
#include "engine/sdl/sdl_handles.h"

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
  struct Converted {
    std::shared_ptr<const Pcm> pcm;  // the chunk plays from the clip's own buffer: held as long as the chunk
    ChunkPtr chunk;
  };
  Mix_Chunk* chunkFor(AudioClip clip);

  std::unordered_map<uint32_t, Converted> chunks_;
};

}  // namespace eng::sdl
