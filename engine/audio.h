#pragma once
// Audio: clips (synthesized PCM, kept packed), a source component that plays one-shots and a looping clip,
// and mute.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/packed_pcm.h"

namespace eng {

struct AudioClip {
  uint32_t id = 0;  // 0: no clip
  explicit operator bool() const { return id != 0; }
};

// The device side, supplied by the backend (the sound card through SDL, or a silent recorder when headless).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void playOneShot(AudioClip clip, float volume) = 0;
  virtual void playLoop(AudioClip clip, float volume) = 0;  // replaces the loop playing
  virtual void stopLoop() = 0;
  virtual void setLoopVolume(float volume) = 0;
};

// A device that plays nothing and remembers what it was asked (headless runs, tests): see
// silent_audio_device.h for reading its record.
std::unique_ptr<AudioDevice> makeSilentAudioDevice();

// The process-wide clip table, the device in use and the play history.
class Audio {
 public:
  static constexpr size_t kHistoryLimit = 1000;  // the history keeps the newest entries

  // A clip without a name is called "clip<id>". Adding a name again replaces that clip's sound, same id.
  static AudioClip addClip(Pcm pcm, std::string name = {});
  // A clip whose sound is made when first needed (or by prepareNext): start-up stays quick.
  static AudioClip addLazyClip(std::function<Pcm()> make, std::string name);
  static bool has(AudioClip clip);
  // Makes the next lazy clip not yet made; false when none is left.
  static bool prepareNext();
  static const PackedPcm* pcm(AudioClip clip);  // null for an unknown clip
  // The same sound, for a device that plays from it: holding it keeps a replaced sound alive.
  static std::shared_ptr<const PackedPcm> sharedPcm(AudioClip clip);
  static AudioClip find(std::string_view name);
  // Not owned; null: back to the built-in silent device. The music playing moves to the new device.
  static void setDevice(AudioDevice* device);
  static AudioDevice* device();                // never null
  // What was played audibly, newest last (one-shots and loops by clip name): tests read it.
  static const std::vector<std::string>& history();
  static void clearHistory();
  static const std::string& name(AudioClip clip);  // "" for an unknown clip
  static void recordPlay(AudioClip clip);
};

// The device has one loop (the music): the source that played it last owns it, and only the owner's stop,
// mute and volume reach the device. A muted source sends no one-shots to the device and records none in the
// history; its loop still runs on the device at volume 0, so unmuting brings it back. Sources play whether or
// not their object is active (a scene may start its music while it is being built).
class AudioSource : public Component {
 public:
  AudioClip clip;  // the looping clip, played by play()
  bool loop = true;  // false: play() plays `clip` once, as a one-shot
  float volume = 1.f;
  void playOneShot(AudioClip c, float vol = 1.f);  // at vol * volume
  void play();
  void stop();
  bool mute() const { return mute_; }
  void setMute(bool m);
  void setVolume(float v);  // also changes the loop playing
  bool isPlaying() const { return playing_; }

 protected:
  void onDestroy() override;

 private:
  bool ownsLoop() const;
  bool mute_ = false;
  bool playing_ = false;
};

}  // namespace eng
