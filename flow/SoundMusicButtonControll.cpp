/*
 * Keeps three things in agreement for music and for sound: the stored switch, the toggle on the
 * panel and the player itself. The stored value leads: start() copies it to the other two, and a
 * tap flips it and then updates them.
 */
#include "flow/SoundMusicButtonControll.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "flow/MusicController.h"
#include "flow/SoundController.h"

void SoundMusicButtonControll::start() {
  SetButtonState();
  // Set last, so change events fired before the stored state is shown cannot flip it.
  bIsLoaded = true;
}

void SoundMusicButtonControll::setToggle(const eng::Ref<eng::UiToggle>& toggle, bool on) {
  if (!toggle) return;
  settingToggle_ = true;
  toggle->setIsOn(on);
  settingToggle_ = false;
}

void SoundMusicButtonControll::SetButtonState() {
  // 1 means off; a key never stored reads as 0, so music starts on.
  bool musicOff = eng::prefs().getInt(KEY_MUSIC, 0) == 1;
  setToggle(m_pTogMusic, !musicOff);
  if (auto* music = MusicController::Music.get()) musicOff ? music->MusicOFF() : music->MusicON();

  bool soundOff = eng::prefs().getInt(KEY_SOUND, 0) == 1;
  setToggle(m_pTogSound, !soundOff);
  if (auto* sound = SoundController::Sound.get()) soundOff ? sound->SoundOFF() : sound->SoundON();
}

void SoundMusicButtonControll::BMusic() {
  if (!bIsLoaded || settingToggle_) return;
  auto* music = MusicController::Music.get();
  // The new state comes from the stored value, not from what the toggle shows.
  if (eng::prefs().getInt(KEY_MUSIC, 0) == 1) {
    setToggle(m_pTogMusic, true);
    eng::prefs().setInt(KEY_MUSIC, 0);
    eng::Log::info("MUSIC ON");
    if (music) music->MusicON();
  } else {
    setToggle(m_pTogMusic, false);
    eng::prefs().setInt(KEY_MUSIC, 1);
    eng::Log::info("MUSIC OFF");
    if (music) music->MusicOFF();
  }
  if (auto* sound = SoundController::Sound.get()) sound->Click();
}

void SoundMusicButtonControll::BSound() {
  if (!bIsLoaded || settingToggle_) return;
  auto* sound = SoundController::Sound.get();
  if (eng::prefs().getInt(KEY_SOUND, 0) == 1) {
    eng::prefs().setInt(KEY_SOUND, 0);
    setToggle(m_pTogSound, true);
    if (sound) sound->SoundON();
  } else {
    eng::prefs().setInt(KEY_SOUND, 1);
    setToggle(m_pTogSound, false);
    if (sound) sound->SoundOFF();
  }
  // Played after the mute change, so switching sound on is heard at once.
  if (sound) sound->Click();
}
