#pragma once
// The effects player: ten clips played once, on top of each other, on one source. One instance lives
// for the whole run; a later copy deletes itself.
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ref.h"

class SoundController : public eng::Component {
 public:
  enum Clip { kClick, kJewelCrash, kLockCrash, kIceCrash, kWin, kLose, kStarIn, kFire, kGun, kBoom, kClipCount };

  static eng::Ref<SoundController> Sound;

  std::vector<eng::AudioClip> SoundClips;  // indexed by Clip
  eng::Ref<eng::AudioSource> audiosource;

  void Click() { play(kClick); }
  void JewelCrash() { play(kJewelCrash); }
  void LockCrash() { play(kLockCrash); }
  void IceCrash() { play(kIceCrash); }
  void Win() { play(kWin); }
  void Lose() { play(kLose); }
  void StarIn() { play(kStarIn); }
  void Fire() { play(kFire); }
  void Gun() { play(kGun); }
  void Boom() { play(kBoom); }

  void SoundON();
  void SoundOFF();

 protected:
  void awake() override;

 private:
  void play(Clip clip);
};

// The click of buttons and menus, when the effects player is there.
inline void clickSound() {
  if (SoundController* sound = SoundController::Sound.get()) sound->Click();
}
