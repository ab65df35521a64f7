#include "scenes/services_object.h"

#include <array>
#include <vector>

#include "content/sound_synth.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "flow/MusicController.h"
#include "flow/SoundController.h"
#include "flow/SoundMusicButtonControll.h"
#include "scenes/cross_promotion.h"
#include "scenes/hud_art.h"
#include "services/ButtonActionController.h"
#include "services/GameConfig.h"

namespace {

constexpr float kSoundButtonSize = 64;  // the home screen's corner buttons

// A run that starts in a level meets no settings panel before its first sound: the players are made with
// the stored switches applied.
bool storedOff(const char* key) { return eng::prefs().getInt(key, 0) == 1; }

// Clips are synthesized once per run, when first played (or while the loading screen is black), and
// found by name afterwards.
eng::AudioClip clip(const char* name, eng::Pcm (*synth)()) {
  if (eng::AudioClip found = eng::Audio::find(name)) return found;
  return eng::Audio::addLazyClip(synth, name);
}

std::vector<eng::AudioClip> soundClips() {
  struct Entry {
    const char* name;
    eng::Pcm (*synth)();
  };
  // In SoundController::Clip order.
  static constexpr std::array<Entry, SoundController::kClipCount> kClips{{
      {"Click", content::synthClick},
      {"JewelCrash", content::synthJewelCrash},
      {"LockCrash", content::synthLockCrash},
      {"IceCrash", content::synthIceCrash},
      {"Win", content::synthWin},
      {"Lose", content::synthLose},
      {"StarIn", content::synthStarIn},
      {"Fire", content::synthFire},
      {"Gun", content::synthGun},
      {"Boom", content::synthBoom},
  }};
  std::vector<eng::AudioClip> clips;
  for (const Entry& e : kClips) clips.push_back(clip(e.name, e.synth));
  return clips;
}

void addSoundController(eng::World& world) {
  auto& holder = world.createObject("SoundController");
  auto& source = holder.addComponent<eng::AudioSource>();
  source.loop = false;
  source.setMute(storedOff(SoundMusicButtonControll::KEY_SOUND));
  auto& sound = holder.addComponent<SoundController>();
  sound.audiosource = &source;
  sound.SoundClips = soundClips();
}

void addMusicController(eng::World& world) {
  auto& holder = world.createObject("MusicController");
  auto& source = holder.addComponent<eng::AudioSource>();
  source.loop = true;
  source.volume = 0.6f;  // under the effects
  source.setMute(storedOff(SoundMusicButtonControll::KEY_MUSIC));
  auto& music = holder.addComponent<MusicController>();
  music.audiosource = &source;
  music.MusicClips = {clip("MenuMusic", content::synthMenuMusic)};
}

}  // namespace

void addSurvivingServices(eng::World& world) {
  world.beginConstruction();  // a copy decides to stay or go once it is complete
  addSoundController(world);
  addMusicController(world);
  world.createObject("GameConfig").addComponent<GameConfig>();
  auto& navigation = world.createObject("ButtonActionController").addComponent<ButtonActionController>();
  // Music on and off, effects on and off: the sound button of the home screen shows entries 2 and 3.
  for (content::Icon icon : {content::Icon::MusicOn, content::Icon::MusicOff, content::Icon::SoundOn, content::Icon::SoundOff})
    navigation.ButtonSprite.push_back(scenes::hud::icon(icon, kSoundButtonSize));
  scenes::addCrossPromotion(world);
  world.endConstruction();
}
