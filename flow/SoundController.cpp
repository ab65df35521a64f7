/*
 * Plays effects by Clip number on one source; switching sound off mutes that source, and play
 * requests still go through.
 */
#include "flow/SoundController.h"

#include "engine/world.h"

eng::Ref<SoundController> SoundController::Sound;

void SoundController::awake() { eng::keepFirstInstance(*this, Sound); }

void SoundController::play(Clip clip) {
  auto index = size_t(clip);
  // A missing source, short list or empty slot means silence.
  if (!audiosource || index >= SoundClips.size() || !SoundClips[index]) return;
  audiosource->playOneShot(SoundClips[index], 1.f);
}

void SoundController::SoundON() {
  if (audiosource) audiosource->setMute(false);
}

void SoundController::SoundOFF() {
  if (audiosource) audiosource->setMute(true);
}
