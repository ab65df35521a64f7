#pragma once
// The background music player. One instance lives for the whole run; a later copy deletes itself.
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ref.h"

class MusicController : public eng::Component {
 public:
  static eng::Ref<MusicController> Music;

  std::vector<eng::AudioClip> MusicClips;  // 0: the menu music
  eng::Ref<eng::AudioSource> audiosource;

  void BG_menu();
  void MusicON();
  void MusicOFF();

 protected:
  void awake() override;
};
