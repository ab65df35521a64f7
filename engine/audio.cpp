/*
 * Keeps one process-wide table of sounds and passes what the sources play to the device in use. A
 * clip is a 1-based index into that table, and entries are replaced but never removed, so an id
 * stays valid once handed out. A lazy sound is made when its samples are first asked for through
 * pcm() or sharedPcm(), or earlier by prepareNext(). Sources share the device's single loop
 * through the owner recorded in the state, which decides whose stop, mute and volume get through.
 */
#include "engine/audio.h"

#include <deque>
#include <functional>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/silent_audio_device.h"

namespace eng {
namespace {

struct ClipEntry {
  std::shared_ptr<const PackedPcm> pcm;  // shared with the device, which may still play a replaced sound
  std::string name;
  std::function<Pcm()> make;  // set until a lazy clip is first needed
};

struct AudioState {
  std::deque<ClipEntry> clips;  // clip id - 1; a deque keeps pcm() pointers valid as clips are added
  std::vector<std::string> history;
  AudioDevice* device = nullptr;
  SilentAudioDevice fallback;
  Ref<AudioSource> loopOwner;
};

AudioState& state() {
  static AudioState s;
  return s;
}

// Null for id 0 and for ids past the table; with 3 clips, id 3 is the last entry and id 4 gives
// null.
ClipEntry* entry(AudioClip clip) {
  auto& clips = state().clips;
  return clip && clip.id <= clips.size() ? &clips[clip.id - 1] : nullptr;
}

// The maker is taken out before it runs, so it runs at most once, and asking for the same clip
// from inside it returns the empty placeholder instead of recursing.
void realize(ClipEntry& e) {
  if (!e.make) return;
  auto make = std::move(e.make);
  e.make = nullptr;
  e.pcm = std::make_shared<const PackedPcm>(make());
}

std::shared_ptr<const PackedPcm> shared(const Pcm& pcm) { return std::make_shared<const PackedPcm>(pcm); }

}  // namespace

// ---- the registry ----

AudioClip Audio::addClip(Pcm pcm, std::string name) {
  auto& clips = state().clips;
  if (AudioClip existing = find(name); existing && !name.empty()) {
    clips[existing.id - 1].pcm = shared(pcm);
    // A maker left here would later overwrite the sound just set.
    clips[existing.id - 1].make = nullptr;
    return existing;
  }
  AudioClip clip{uint32_t(clips.size() + 1)};
  if (name.empty()) name = eng::format("clip{}", clip.id);
  clips.push_back({shared(pcm), std::move(name), nullptr});
  return clip;
}

AudioClip Audio::addLazyClip(std::function<Pcm()> make, std::string name) {
  // Registers an empty sound first to get an id; under a name already in use, that clip's old
  // sound is gone from here on.
  AudioClip clip = addClip(Pcm{}, std::move(name));
  entry(clip)->make = std::move(make);
  return clip;
}

bool Audio::has(AudioClip clip) { return entry(clip) != nullptr; }

const PackedPcm* Audio::pcm(AudioClip clip) { return sharedPcm(clip).get(); }

std::shared_ptr<const PackedPcm> Audio::sharedPcm(AudioClip clip) {
  ClipEntry* e = entry(clip);
  if (!e) return nullptr;
  realize(*e);
  return e->pcm;
}

// Makes at most one sound per call, so a caller can spread the work out.
bool Audio::prepareNext() {
  for (auto& e : state().clips)
    if (e.make) {
      realize(e);
      return true;
    }
  return false;
}

AudioClip Audio::find(std::string_view name) {
  auto& clips = state().clips;
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return AudioClip{uint32_t(i + 1)};
  return {};
}

const std::string& Audio::name(AudioClip clip) {
  static const std::string none;
  const ClipEntry* e = entry(clip);
  return e ? e->name : none;
}

void Audio::setDevice(AudioDevice* device) {
  AudioState& s = state();
  if (s.device == device) return;
  s.device = device;
  // The music playing goes on on the new device (the window opens its audio only once it is shown).
  if (const AudioSource* owner = s.loopOwner.get(); owner && owner->isPlaying())
    Audio::device()->playLoop(owner->clip, owner->mute() ? 0.f : clamp01(owner->volume));
}

AudioDevice* Audio::device() {
  AudioState& s = state();
  return s.device ? s.device : &s.fallback;
}

const std::vector<std::string>& Audio::history() { return state().history; }

void Audio::clearHistory() { state().history.clear(); }

void Audio::recordPlay(AudioClip clip) {
  const ClipEntry* e = entry(clip);
  if (!e) return;
  auto& history = state().history;
  if (history.size() >= kHistoryLimit) history.erase(history.begin());
  history.push_back(e->name);
}

// ---- the source ----

void AudioSource::playOneShot(AudioClip c, float vol) {
  if (!Audio::has(c)) {
    Log::debug(eng::format("AudioSource on '{}': no sound to play", object().name()));
    return;
  }
  if (mute_) return;
  // The product is clamped, not each factor: 0.5 * 1.5 plays at 0.75, while 1 * 1.5 plays at 1.
  Audio::device()->playOneShot(c, clamp01(vol * volume));
  Audio::recordPlay(c);
}

bool AudioSource::ownsLoop() const { return state().loopOwner.get() == this; }

void AudioSource::play() {
  if (!Audio::has(clip)) {
    Log::warning(eng::format("AudioSource on '{}' has no clip to play", object().name()));
    return;
  }
  if (!loop) {
    playOneShot(clip);
    return;
  }
  AudioState& s = state();
  // Only the flag is cleared: calling stop() would silence the device, and playLoop below replaces
  // the loop anyway.
  if (AudioSource* previous = s.loopOwner.get(); previous && previous != this) previous->playing_ = false;
  s.loopOwner = this;
  playing_ = true;
  Audio::device()->playLoop(clip, mute_ ? 0.f : clamp01(volume));
  if (!mute_) Audio::recordPlay(clip);
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  // Without this check, a source that lost the loop could silence the new owner's music.
  if (!ownsLoop()) return;
  state().loopOwner.reset();
  Audio::device()->stopLoop();
}

void AudioSource::setMute(bool m) {
  if (mute_ == m) return;
  mute_ = m;
  if (playing_ && ownsLoop()) Audio::device()->setLoopVolume(mute_ ? 0.f : clamp01(volume));
}

void AudioSource::setVolume(float v) {
  volume = v;
  // While muted, the new volume is only stored; setMute(false) sends it.
  if (playing_ && ownsLoop() && !mute_) Audio::device()->setLoopVolume(clamp01(volume));
}

// A destroyed source's music ends with it. Compare ids: this works even once the handle has retired.
void AudioSource::onDestroy() {
  if (!playing_) return;
  playing_ = false;
  AudioState& s = state();
  if (s.loopOwner.id() != id()) return;
  s.loopOwner.reset();
  Audio::device()->stopLoop();
}

}  // namespace eng
