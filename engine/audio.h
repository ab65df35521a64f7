#pragma once
// Audio: clips (synthesized PCM), a source component that plays one-shots and a looping clip, and mute.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"

namespace eng {

struct AudioClip {
  uint32_t id = 0;  // 0: no clip
  explicit operator bool() const { return id != 0; }
};

// The device side, supplied by the backend (SDL_mixer, or a silent recorder when headless).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void playOneShot(AudioClip clip, float volume) = 0;
  virtual void playLoop(AudioClip clip, float volume) = 0;  // replaces the loop playing
  virtual void stopLoop() = 0;
  virtual void setLoopVolume(float volume) = 0;
};

class Audio {
 public:
  static AudioClip addClip(Pcm pcm, std::string name = {});
  static const Pcm* pcm(AudioClip clip);
  static void setDevice(AudioDevice* device);  // not owned
  static AudioDevice* device();
  // What was played, newest last (one-shots and loops by clip name): tests read it.
  static const std::vector<std::string>& history();
  static void clearHistory();
  static const std::string& name(AudioClip clip);
  static void recordPlay(AudioClip clip);
};

class AudioSource : public Component {
 public:
  AudioClip clip;  // the looping clip, played by play()
  bool loop = true;
  float volume = 1.f;
  void playOneShot(AudioClip c, float vol = 1.f);
  void play();
  void stop();
  bool mute() const { return mute_; }
  void setMute(bool m);
  bool isPlaying() const { return playing_; }

 protected:
  void onDestroy() override;

 private:
  bool mute_ = false;
  bool playing_ = false;
};

}  // namespace eng
