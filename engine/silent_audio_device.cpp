/*
 * Adds each audio request to a bounded history and updates the loop state that the getters report,
 * without playing anything.
 */
#include "engine/silent_audio_device.h"

namespace eng {

void SilentAudioDevice::record(Call call) {
  // The oldest call is dropped before the new one is added, keeping the history within the limit.
  if (calls_.size() >= Audio::kHistoryLimit) calls_.erase(calls_.begin());
  calls_.push_back(call);
}

void SilentAudioDevice::playOneShot(AudioClip clip, float volume) { record({Request::OneShot, clip, volume}); }

void SilentAudioDevice::playLoop(AudioClip clip, float volume) {
  record({Request::Loop, clip, volume});
  loopPlaying_ = true;
  loopClip_ = clip;
  loopVolume_ = volume;
}

void SilentAudioDevice::stopLoop() {
  record({Request::StopLoop, {}, 0});
  // loopVolume_ keeps its last value after a stop.
  loopPlaying_ = false;
  loopClip_ = {};
}

void SilentAudioDevice::setLoopVolume(float volume) {
  record({Request::LoopVolume, {}, volume});
  loopVolume_ = volume;
}

std::unique_ptr<AudioDevice> makeSilentAudioDevice() { return std::make_unique<SilentAudioDevice>(); }

}  // namespace eng
