#pragma once
// A sound settings panel: two toggles that show and change the stored "MUSIC" and "SOUND" switches.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"

class SoundMusicButtonControll : public eng::Component {
 public:
  static constexpr const char* KEY_MUSIC = "MUSIC";
  static constexpr const char* KEY_SOUND = "SOUND";

  eng::Ref<eng::UiToggle> m_pTogMusic;
  eng::Ref<eng::UiToggle> m_pTogSound;
  bool bIsLoaded = false;  // false until the panel has shown the stored state

  void SetButtonState();
  void BMusic();
  void BSound();

 protected:
  void start() override;

 private:
  // Setting a toggle fires its change event, which calls BMusic / BSound again: ignore that echo.
  void setToggle(const eng::Ref<eng::UiToggle>& toggle, bool on);
  bool settingToggle_ = false;
};
