// The players that survive scene scenesBuilt, their mute state, and the sound settings panel.
#include <algorithm>
#include <string>

#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "flow/MusicController.h"
#include "flow/SoundController.h"
#include "flow/SoundMusicButtonControll.h"
#include "flow/Timer.h"
#include "flow_fixture.h"
#include "services/ButtonActionController.h"
#include "services/GameConfig.h"

namespace {

// Checks that the sound, music, config and button services survive scene loads as single
// instances, and that the mute switches stay in step wherever they are changed. The tests compare
// the stored MUSIC and SOUND values, the mute flag on each player's audio source, and the clip
// names in eng::Audio's history. A stored 1 means muted; 0 or no value means audible. The history
// accumulates, so a test clears it, or notes the click count, just before the calls it measures.
// The players are reached through static references, which stay usable after a scene load.
template <class T>
int liveCount(const eng::World& world) {
  int n = 0;
  // Counts root objects, not components: children are not searched, and a root already dead is
  // passed over.
  for (const auto& root : world.roots())
    if (!root->isDead() && root->getComponent<T>()) ++n;
  return n;
}

class SurvivingServicesTest : public FlowTest {};

TEST_F(SurvivingServicesTest, FirstInstancesLiveThroughSceneLoads) {
  loadPlay(MODE_ARCADE, 2);
  // The ids are taken once, before the loop, so each scene is held against the first instances and
  // not against those of the scene before it.
  auto sound = SoundController::Sound.id();
  auto music = MusicController::Music.id();
  auto config = GameConfig::m_instance.id();
  auto nav = ButtonActionController::Click.id();
  for (const char* scene : {"HomeScene", "PlayScene", "MapScene", "PlayScene"}) {
    world.loadSceneNow(scene);
    frame();
    EXPECT_EQ(SoundController::Sound.id(), sound) << scene;
    EXPECT_EQ(MusicController::Music.id(), music) << scene;
    EXPECT_EQ(GameConfig::m_instance.id(), config) << scene;
    EXPECT_EQ(ButtonActionController::Click.id(), nav) << scene;
    // The id checks alone would miss a duplicate: the static reference can still name the first
    // instance while a second object lives beside it.
    EXPECT_EQ(liveCount<SoundController>(world), 1) << scene;
    EXPECT_EQ(liveCount<MusicController>(world), 1) << scene;
    EXPECT_EQ(liveCount<GameConfig>(world), 1) << scene;
    EXPECT_EQ(liveCount<ButtonActionController>(world), 1) << scene;
  }
}

// A run that starts in a level (a level or Classic asked for at start) has seen no settings panel: the
// players take the stored switches as they are made.
TEST_F(SurvivingServicesTest, PlayersMadeInALevelTakeTheStoredSwitches) {
  struct Case {
    int music, sound;  // stored values, -1 for none
  };
  for (Case c : {Case{1, 1}, Case{1, -1}, Case{-1, 1}, Case{0, 0}, Case{-1, -1}}) {
    SCOPED_TRACE(testing::Message() << "MUSIC " << c.music << ", SOUND " << c.sound);
    // Without this wipe a case that stores nothing would inherit from the one before: {1, -1}
    // would still find SOUND 1 from {1, 1}. It comes before loadPlay because the players read the
    // values when they are made.
    eng::prefs().deleteAll();
    if (c.music >= 0) eng::prefs().setInt("MUSIC", c.music);
    if (c.sound >= 0) eng::prefs().setInt("SOUND", c.sound);
    loadPlay(MODE_ARCADE, 2);
    frame();
    ASSERT_TRUE(SoundController::Sound && MusicController::Music);
    EXPECT_EQ(MusicController::Music->audiosource->mute(), c.music == 1);
    EXPECT_EQ(SoundController::Sound->audiosource->mute(), c.sound == 1);
    eng::Audio::clearHistory();
    SoundController::Sound->Click();
    EXPECT_EQ(eng::Audio::history().empty(), c.sound == 1) << "a muted click is not heard";
    // The next case's scene makes the players afresh.
    world.destroy(SoundController::Sound->object());
    world.destroy(MusicController::Music->object());
    frame();
  }
}

TEST_F(SurvivingServicesTest, MuteStaysAcrossSceneLoads) {
  loadPlay(MODE_ARCADE, 2);
  SoundController::Sound->SoundOFF();
  // Music is started before it is muted, so that isPlaying() below can tell a mute from a stop.
  MusicController::Music->BG_menu();
  MusicController::Music->MusicOFF();
  world.loadSceneNow("HomeScene");
  frame();
  eng::Audio::clearHistory();
  SoundController::Sound->Click();
  SoundController::Sound->Boom();
  EXPECT_TRUE(eng::Audio::history().empty());
  EXPECT_TRUE(MusicController::Music->audiosource->mute());
  EXPECT_TRUE(MusicController::Music->audiosource->isPlaying());  // muted, not stopped

  // The history is still empty here, so finding Gun alone also shows that the muted Click and Boom
  // were not kept and played later.
  SoundController::Sound->SoundON();
  SoundController::Sound->Gun();
  EXPECT_EQ(eng::Audio::history(), std::vector<std::string>{"Gun"});
}

TEST_F(SurvivingServicesTest, EachEffectPlaysItsOwnClip) {
  loadPlay(MODE_ARCADE, 2);
  auto& s = *SoundController::Sound;
  eng::Audio::clearHistory();
  // The comma operator runs these calls left to right, so the history must list the clips in
  // exactly this order.
  s.Click(), s.JewelCrash(), s.LockCrash(), s.IceCrash(), s.Win(), s.Lose(), s.StarIn(), s.Fire(), s.Gun(), s.Boom();
  EXPECT_EQ(eng::Audio::history(), (std::vector<std::string>{"Click", "JewelCrash", "LockCrash", "IceCrash", "Win",
                                                             "Lose", "StarIn", "Fire", "Gun", "Boom"}));
}

// A settings panel with its two toggles bound to the handlers, as the scenes lay it out.
class SettingsPanelTest : public FlowTest {
 protected:
  // Runs no frame, so the panel has not started when it is returned; the caller's next frame()
  // loads it.
  SoundMusicButtonControll& makePanel() {
    auto& panel = world.createObject("SoundSettings");
    auto& control = panel.addComponent<SoundMusicButtonControll>();
    // The callbacks capture this Ref and test it before use, where a plain reference could dangle
    // once the control is destroyed.
    eng::Ref<SoundMusicButtonControll> ref(control);
    auto& music = world.createObject("TogMusic", &panel).addComponent<eng::UiToggle>();
    // The toggle's new value is ignored because BMusic flips the stored one. One event too many
    // would therefore invert the setting.
    music.onValueChanged([ref](bool) {
      if (ref) ref->BMusic();
    });
    auto& sound = world.createObject("TogSound", &panel).addComponent<eng::UiToggle>();
    sound.onValueChanged([ref](bool) {
      if (ref) ref->BSound();
    });
    control.m_pTogMusic = &music;
    control.m_pTogSound = &sound;
    return control;
  }
  int clickCount() { return clicks(); }
};

TEST_F(SettingsPanelTest, ShowsTheStoredStateWithoutFlippingIt) {
  struct Case {
    int music, sound;  // stored; -1: absent
  };
  for (Case c : {Case{-1, -1}, Case{1, -1}, Case{-1, 1}, Case{1, 1}}) {
    loadPlay(MODE_ARCADE, 2);
    // The values are written after the scene load, when the players already exist, so the mute
    // flags checked below show the panel applying them.
    eng::prefs().deleteAll();
    if (c.music >= 0) eng::prefs().setInt("MUSIC", c.music);
    if (c.sound >= 0) eng::prefs().setInt("SOUND", c.sound);
    auto& panel = makePanel();
    panel.BMusic();  // before the panel has loaded: ignored
    // The default of -1 keeps an absent key apart from a stored 0, so a handler that wrote 0 too
    // early would be caught.
    EXPECT_EQ(eng::prefs().getInt("MUSIC", -1), c.music);
    frame();  // start: the stored state is shown; the toggles' own events change nothing
    EXPECT_TRUE(panel.bIsLoaded);
    EXPECT_EQ(eng::prefs().getInt("MUSIC", -1), c.music);
    EXPECT_EQ(eng::prefs().getInt("SOUND", -1), c.sound);
    // The toggle shows the inverse of the stored value: {1, -1} gives music off and effects on.
    EXPECT_EQ(panel.m_pTogMusic->isOn(), c.music != 1);
    EXPECT_EQ(panel.m_pTogSound->isOn(), c.sound != 1);
    EXPECT_EQ(MusicController::Music->audiosource->mute(), c.music == 1);
    EXPECT_EQ(SoundController::Sound->audiosource->mute(), c.sound == 1);
  }
}

TEST_F(SettingsPanelTest, TogglesFlipTheSwitchesAndClick) {
  loadPlay(MODE_ARCADE, 2);
  // Stored before the panel starts, so the effects toggle begins off and setIsOn(true) below is a
  // real change.
  eng::prefs().setInt("SOUND", 1);
  auto& panel = makePanel();
  frame();
  eng::Audio::clearHistory();

  panel.m_pTogSound->setIsOn(true);  // the player turns effects on: the click is heard
  EXPECT_EQ(eng::prefs().getInt("SOUND", -1), 0);
  EXPECT_FALSE(SoundController::Sound->audiosource->mute());
  EXPECT_EQ(clickCount(), 1);

  panel.m_pTogSound->setIsOn(false);  // and off again: silent
  EXPECT_EQ(eng::prefs().getInt("SOUND", -1), 1);
  EXPECT_TRUE(SoundController::Sound->audiosource->mute());
  EXPECT_EQ(clickCount(), 1);

  panel.m_pTogMusic->setIsOn(false);
  EXPECT_EQ(eng::prefs().getInt("MUSIC", -1), 1);
  EXPECT_TRUE(MusicController::Music->audiosource->mute());
  EXPECT_TRUE(log.contains("MUSIC OFF"));
  panel.BMusic();  // a call without the toggle flips back and moves the toggle with it
  // A 0 here also shows that moving the toggle did not run the handler again, since a second flip
  // would bring back 1.
  EXPECT_EQ(eng::prefs().getInt("MUSIC", -1), 0);
  EXPECT_TRUE(panel.m_pTogMusic->isOn());
  EXPECT_FALSE(MusicController::Music->audiosource->mute());
  EXPECT_TRUE(log.contains("MUSIC ON"));
}

}  // namespace

namespace {

class PauseSwitchesTest : public FlowTest {};

// The pause panel's music and effects buttons flip the stored switches and apply them at once.
TEST_F(PauseSwitchesTest, MusicAndEffectsBesideEachOther) {
  loadPlay(MODE_ARCADE, 5);
  openPlay();
  timer().Pause();
  auto press = [this](const char* name) {
    hud.pausePanel->findDescendant(name)->getComponent<eng::UiButton>()->click();
  };
  press("BtnSound");
  // The default is the opposite of the value expected, so a key that was never written fails the
  // check.
  EXPECT_EQ(eng::prefs().getInt("SOUND", 0), 1);
  EXPECT_TRUE(SoundController::Sound->audiosource->mute());
  press("BtnMusic");
  EXPECT_EQ(eng::prefs().getInt("MUSIC", 0), 1);
  EXPECT_TRUE(MusicController::Music->audiosource->mute());
  // Taken while the effects are muted, so the difference below comes from the last press alone.
  int before = clicks();
  press("BtnSound");
  EXPECT_EQ(eng::prefs().getInt("SOUND", 1), 0);
  EXPECT_FALSE(SoundController::Sound->audiosource->mute());
  EXPECT_EQ(clicks(), before + 1) << "the click is heard once the effects are back";
  EXPECT_EQ(state(), Timer::PAUSE) << "the switches leave the pause as it is";
}

}  // namespace
