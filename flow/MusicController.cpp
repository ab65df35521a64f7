/*
 * Sets the first clip looping on the audio source, and turns the music off and on by muting,
 * without stopping or restarting the clip.
 */
#include "flow/MusicController.h"

#include "engine/world.h"

eng::Ref<MusicController> MusicController::Music;

void MusicController::awake() { eng::keepFirstInstance(*this, Music); }

void MusicController::BG_menu() {
  if (!audiosource || MusicClips.empty() || !MusicClips[0]) return;
  audiosource->clip = MusicClips[0];
  audiosource->loop = true;
  audiosource->play();
}

void MusicController::MusicON() {
  if (audiosource) audiosource->setMute(false);
}

void MusicController::MusicOFF() {
  if (audiosource) audiosource->setMute(true);
}
