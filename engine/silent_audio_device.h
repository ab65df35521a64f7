#pragma once
// An audio device that plays nothing and records every request, newest last (the newest
// Audio::kHistoryLimit are kept). Used when headless, and by tests to see what reached the device.
#include <vector>

#include "engine/audio.h"

namespace eng {

class SilentAudioDevice : public AudioDevice {
 public:
  enum class Request { OneShot, Loop, StopLoop, LoopVolume };
  struct Call {
    Request request;
    AudioClip clip;  // OneShot, Loop
    float volume;    // OneShot, Loop, LoopVolume
  };

  void playOneShot(AudioClip clip, float volume) override;
  void playLoop(AudioClip clip, float volume) override;
  void stopLoop() override;
  void setLoopVolume(float volume) override;

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // The loop as the device would play it now.
  bool loopPlaying() const { return loopPlaying_; }
  AudioClip loopClip() const { return loopClip_; }
  float loopVolume() const { return loopVolume_; }

 private:
  void record(Call call);
  std::vector<Call> calls_;
  bool loopPlaying_ = false;
  AudioClip loopClip_;
  float loopVolume_ = 0;
};

}  // namespace eng
