// The home screen as a player uses it: where each button leads, the sound switches, the fresh start and
// its question, the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/animation.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "flow/ComfortSettings.h"
#include "flow/DataLoader.h"
#include "flow/MusicController.h"
#include "flow/PLayerInfo.h"
#include "flow/SoundController.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "services/AdsGameController.h"
#include "services/ButtonActionController.h"
#include "services/ControllerServer.h"
#include "services/MoreGameController.h"
#include "services/TheButtonManager.h"
#include "tests/services_engine/temp_dir.h"
#include "tests/shell/shell_test.h"
#include "tests/support/wait_for.h"

namespace {

using shelltest::ShellTest;

class HomeTest : public ShellTest {
 protected:
  eng::UiToggle* toggle(const char* name) {
    eng::SceneObject* o = world.find("PanelCanvas")->findDescendant(name);
    return o ? o->getComponent<eng::UiToggle>() : nullptr;
  }
};

TEST_F(HomeTest, EachButtonLeadsWhereItSays) {
  struct Case {
    const char* script;
    const char* scene;  // where the player ends up
    const char* url;    // what was opened, "" for nothing
    const char* shows;            // a screen shown over home, nullptr for none
    const char* hides = nullptr;  // a panel that gave its place to the one shown
  };
  const Case cases[] = {
      {"press BtnClassic\nwait 0.1\n", "PlayScene", "", nullptr},
      {"press BtnMap\nwait 0.1\n", "MapScene", "", nullptr},
      {"press BtnInfo\nwait 0.1\n", "InfoScene", "", nullptr},
      {"press BtnRate\n", "HomeScene", "https://play.example.com/store/apps/details?id=com.tallowind.brightmoor", nullptr},
      {"press BtnReport\n", "HomeScene",
       "mailto:feedback@example.com?subject=%5BError%5D%20from%20Brightmoor&body=Write%20your%20error%20here%3A%20",
       nullptr},
      {"press BtnMoreGame\nwait 0.5\n", "HomeScene", "", "MoreGamePanel"},
      {"press BtnExit\nwait 0.5\n", "HomeScene", "", "ExitPopup"},
      {"press BtnAchievements\n", "HomeScene", "", nullptr},
      {"press BtnLeaderboard\n", "HomeScene", "", nullptr},
      {"press BtnSettings\nwait 0.5\n", "HomeScene", "", "SettingsPanel"},
      {"press BtnSettings\nwait 0.5\npress BtnFeedback\n", "HomeScene", "", "ControlSettingMenu", "SettingsPanel"},
  };
  for (const Case& c : cases) {
    open("HomeScene");
    eng::clearUrlRequests();
    int clicksBefore = clicks();
    playScript(c.script);
    EXPECT_EQ(world.sceneName(), c.scene) << c.script;
    std::vector<std::string> expected;
    if (*c.url) expected.push_back(c.url);
    EXPECT_EQ(urls(), expected) << c.script;
    if (c.shows) {
      EXPECT_TRUE(shown(c.shows)) << c.script;
    }
    if (c.hides) {
      EXPECT_FALSE(shown(c.hides)) << c.script;
    }
    EXPECT_GE(clicks(), clicksBefore + 1) << c.script << ": every button clicks";
    // The cross-promotion screens outlive the scene: closed for the next case.
    if (MoreGameController* more = MoreGameController::Instance.get()) more->DisableMoreGame();
    if (AdsGameController* exit = AdsGameController::Instance.get()) exit->OnClickBtn_Close();
  }
}

TEST_F(HomeTest, StoredSwitchesApplyAtStartAndTheTogglesChangeThem) {
  eng::prefs().setInt("MUSIC", 1);
  eng::prefs().setInt("SOUND", 1);
  open("HomeScene");
  ASSERT_TRUE(MusicController::Music && SoundController::Sound);
  EXPECT_TRUE(MusicController::Music->audiosource->mute()) << "music stored off is muted as the game starts";
  EXPECT_TRUE(SoundController::Sound->audiosource->mute());
  EXPECT_FALSE(toggle("TogMusic")->isOn());
  EXPECT_FALSE(toggle("TogSound")->isOn());

  playScript("press BtnSettings\nwait 0.4\npress TogMusic\npress TogSound\n");
  EXPECT_EQ(eng::prefs().getInt("MUSIC", -1), 0);
  EXPECT_EQ(eng::prefs().getInt("SOUND", -1), 0);
  EXPECT_FALSE(MusicController::Music->audiosource->mute());
  EXPECT_FALSE(SoundController::Sound->audiosource->mute());
  EXPECT_TRUE(toggle("TogMusic")->isOn());
  EXPECT_TRUE(log.contains("MUSIC ON"));

  playScript("press TogSound\n");
  EXPECT_EQ(eng::prefs().getInt("SOUND", -1), 1);
  EXPECT_TRUE(SoundController::Sound->audiosource->mute());
}

// Flashes shows full flashes while on; Seconds shows the seconds on the time bar while on.
TEST_F(HomeTest, ComfortSwitchesShowTheStoredStateAndStoreTheToggles) {
  struct Case {
    int storedFlashes, storedClock;  // -1: never stored
    bool flashesOn, clockOn;         // what the toggles show
  };
  const Case cases[] = {{-1, -1, true, false}, {1, 1, false, true}, {0, 1, true, true}, {7, -3, true, false}};
  for (const Case& c : cases) {
    eng::prefs().deleteAll();
    if (c.storedFlashes != -1) eng::prefs().setInt(ComfortSettings::KEY_REDUCED_FLASHES, c.storedFlashes);
    if (c.storedClock != -1) eng::prefs().setInt(ComfortSettings::KEY_NUMERIC_CLOCK, c.storedClock);
    open("HomeScene");
    playScript("press BtnSettings\nwait 0.4\n");
    EXPECT_EQ(toggle("TogFlashes")->isOn(), c.flashesOn) << c.storedFlashes;
    EXPECT_EQ(toggle("TogClock")->isOn(), c.clockOn) << c.storedClock;

    int clicksBefore = clicks();
    playScript("press TogFlashes\npress TogClock\n");
    EXPECT_EQ(eng::prefs().getInt(ComfortSettings::KEY_REDUCED_FLASHES, -1), c.flashesOn ? 1 : 0);
    EXPECT_EQ(eng::prefs().getInt(ComfortSettings::KEY_NUMERIC_CLOCK, -1), c.clockOn ? 0 : 1);
    EXPECT_EQ(clicks(), clicksBefore + 2);
  }
  EXPECT_TRUE(log.contains("Preference REDUCED_FLASHES holds 7, not 0 or 1: the switch is taken as off"));
  EXPECT_TRUE(log.contains("Preference NUMERIC_CLOCK holds -3, not 0 or 1: the switch is taken as off"));
}

// Switched on at home, both show in the next level: no red flash, the seconds on the bar.
TEST_F(HomeTest, ComfortSwitchesTakeEffectInTheNextLevel) {
  for (bool on : {true, false}) {
    open("HomeScene");
    playScript("press BtnSettings\nwait 0.4\n");
    if (toggle("TogFlashes")->isOn() == on) playScript("press TogFlashes\n");
    if (toggle("TogClock")->isOn() != on) playScript("press TogClock\n");
    // Arcade goes through the map: its first level's button, then the pop-up's play.
    playScript("press BtnClose\nwait 0.5\npress BtnMap\nwait 4\npress 1\nwait 0.5\npress BtnPlay\nwait 0.5\n");
    ASSERT_EQ(world.sceneName(), "PlayScene");
    ASSERT_TRUE(EffectSpawner::effect && Timer::timer);
    EXPECT_EQ(EffectSpawner::effect->reducedFlashes, on);
    EXPECT_EQ(bool(Timer::timer->txSeconds), on);
    if (on) {
      EXPECT_EQ(Timer::timer->txSeconds->text, "4:30");
    }
  }
}

TEST_F(HomeTest, SoundButtonShowsItsTwoPicturesAndMutes) {
  open("HomeScene");
  ButtonActionController& nav = *ButtonActionController::Click;
  ASSERT_GE(nav.ButtonSprite.size(), 4u);
  auto picture = [this] { return world.find("BSound")->getComponent<eng::UiImage>()->sprite.texture; };
  playScript("press BSound\n");
  EXPECT_EQ(eng::prefs().getInt("SOUND", -1), 1);
  EXPECT_EQ(picture(), nav.ButtonSprite[3].texture);
  EXPECT_TRUE(SoundController::Sound->audiosource->mute());
  playScript("press BSound\n");
  EXPECT_EQ(eng::prefs().getInt("SOUND", -1), 0);
  EXPECT_EQ(picture(), nav.ButtonSprite[2].texture);
  EXPECT_FALSE(SoundController::Sound->audiosource->mute());
}

TEST_F(HomeTest, FreshStartAsksFirstThenErasesEverything) {
  eng::prefs().setString(DataLoader::KEY_DATA, "1,1,3,90000");
  eng::prefs().setInt("classichightscore", 4200);
  eng::prefs().setInt("SetNerverRate", 1);
  eng::prefs().setString("Version", "7");
  eng::prefs().setInt("MUSIC", 1);
  eng::prefs().setInt("SOUND", 1);
  eng::prefs().setInt(ComfortSettings::KEY_REDUCED_FLASHES, 1);
  eng::prefs().setInt(ComfortSettings::KEY_NUMERIC_CLOCK, 1);
  DataLoader::MyData.resize(3);
  open("HomeScene");
  ASSERT_TRUE(MusicController::Music->audiosource->mute());

  playScript("press BtnRestore\nwait 0.4\n");
  EXPECT_TRUE(shown("RestoreConfirm")) << "one tap only asks";
  EXPECT_TRUE(eng::prefs().has("classichightscore"));
  playScript("press BtnKeep\nwait 0.3\n");
  EXPECT_TRUE(shown("RestoreConfirm")) << "the panel shrinks away for 0.4 s";
  playScript("wait 0.15\n");
  EXPECT_FALSE(shown("RestoreConfirm"));
  EXPECT_TRUE(eng::prefs().has("classichightscore")) << "keeping changes nothing";

  uint64_t loads = world.sceneLoads();
  world.setTimeScale(0);
  playScript("press BtnRestore\nwait 0.4\npress BtnEraseAll\n");
  frame();
  for (const char* key : {DataLoader::KEY_DATA, "classichightscore", "SetNerverRate", "Version", "MUSIC", "SOUND",
                          ComfortSettings::KEY_REDUCED_FLASHES, ComfortSettings::KEY_NUMERIC_CLOCK})
    EXPECT_FALSE(eng::prefs().has(key)) << key;
  EXPECT_EQ(world.sceneLoads(), loads + 1) << "the home screen loads again";
  EXPECT_EQ(world.sceneName(), "HomeScene");
  EXPECT_EQ(world.time().timeScale, 1.f);
  EXPECT_TRUE(DataLoader::MyData.empty()) << "the records in memory go with the store";
  EXPECT_FALSE(MusicController::Music->audiosource->mute()) << "the switches are gone: music plays";
  EXPECT_FALSE(SoundController::Sound->audiosource->mute());
  EXPECT_FALSE(shown("RestoreConfirm"));
  playScript("press BtnSettings\nwait 0.4\n");
  EXPECT_TRUE(toggle("TogFlashes")->isOn()) << "full flashes again";
  EXPECT_FALSE(toggle("TogClock")->isOn()) << "no seconds on the bar";
}

// The erased progress can still be brought back: a copy of the store is made beside it before anything goes.
TEST_F(HomeTest, FreshStartCopiesTheStoreBesideItFirst) {
  TempDir dir;
  auto store = std::make_unique<eng::Prefs>();
  ASSERT_TRUE(store->open(dir.file("prefs.db"))) << store->problem();
  eng::installPrefs(std::move(store));
  eng::prefs().setString(DataLoader::KEY_DATA, "False,3,90000,0,");
  eng::prefs().setInt("classichightscore", 4200);
  open("HomeScene");
  playScript("press BtnRestore\nwait 0.4\npress BtnEraseAll\n");
  frame();
  ASSERT_FALSE(eng::prefs().has("classichightscore")) << "erased";

  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("prefs.db.backup-")) copies.push_back(entry.path().string());
  ASSERT_EQ(copies.size(), 1u);
  eng::Prefs copy;
  ASSERT_TRUE(copy.open(copies[0])) << copy.problem();
  EXPECT_EQ(copy.getString(DataLoader::KEY_DATA), "False,3,90000,0,");
  EXPECT_EQ(copy.getInt("classichightscore"), 4200);
  EXPECT_TRUE(log.contains("before the fresh start")) << "the log says where the copy went";
  eng::installPrefs(std::make_unique<eng::Prefs>());  // the store's folder goes with the test
}

TEST_F(HomeTest, TheWheelScrollsTheMoreGamesList) {
  open("HomeScene");
  // The list is prepared while the game runs (the one built in, here).
  ASSERT_TRUE(testsupport::waitFor([&] {
    frame();
    return ControllerServer::Instance && ControllerServer::Instance->listPrepared();
  }));
  playScript("press BtnMoreGame\nwait 0.5\n");
  ASSERT_TRUE(shown("MoreGamePanel"));
  eng::UiScrollRect& list = *MoreGameController::Instance->m_pScrollView;
  ASSERT_GT(list.contentHeight, list.size.y + 3 * eng::UiScrollRect::kWheelStep) << "a list longer than its view";
  const float top = list.anchoredY();
  auto turn = [&](float steps) {
    input.moveTo({240, 400});  // over the middle of the list
    input.wheel = {0, steps};
    frame();
    EXPECT_EQ(world.input().wheel, eng::Vec2{}) << "the list keeps the wheel from the rest of the game";
    seconds(1.f);  // the glide ends
  };
  turn(-3);  // towards the player: further down the list
  EXPECT_NEAR(list.anchoredY(), top + 3 * eng::UiScrollRect::kWheelStep, 1.f);
  turn(5);
  EXPECT_NEAR(list.anchoredY(), top, 1e-3f) << "back up, and no further than the top";
}

TEST_F(HomeTest, BackKeyQuitsAtOnceWithoutThePopup) {
  open("HomeScene");
  playScript("key Escape\n");
  EXPECT_TRUE(world.quitRequested());
  EXPECT_FALSE(shown("ExitPopup"));
}

// What a way of closing a panel leaves behind: the sounds it made, whether the card was animating just after,
// and the state of every object of the home screen and the screens over it once the close has had its time.
struct AfterClose {
  int clicks = 0;
  bool animating = false;
  bool quit = false;
  std::vector<std::string> objects;
  bool operator==(const AfterClose&) const = default;
};

void listObjects(const eng::SceneObject& o, const std::string& path, std::vector<std::string>& out) {
  std::string mine = path + "/" + o.name();
  out.push_back(mine + (o.activeSelf() ? " on" : " off"));
  for (size_t i = 0; i < o.childCount(); ++i) listObjects(*o.child(i), mine, out);
}

// The back key on an open panel closes it through its own close path: the same sound, the same animation and
// the same state afterwards as its close button, and the game goes on. Its opener is a button of the home
// screen, its closer one of the panel's.
TEST_F(HomeTest, BackKeyClosesTheOpenPanelAsItsCloseButtonDoes) {
  struct Case {
    const char* open;
    const char* panel;
    const char* closeButton;
  };
  const Case cases[] = {
      {"press BtnSettings\nwait 0.5\n", "SettingsPanel", "BtnClose"},
      {"press BtnSettings\nwait 0.5\npress BtnFeedback\nwait 0.5\n", "ControlSettingMenu", "BtnClose"},
      {"press BtnRestore\nwait 0.5\n", "RestoreConfirm", "BtnKeep"},
      {"press BtnExit\nwait 0.5\n", "ExitPopup", "BtnClose"},
      {"press BtnMoreGame\nwait 0.5\n", "MoreGamePanel", "BtnClose"},
  };
  auto closeBy = [&](const Case& c, const std::string& closer) {
    open("HomeScene");
    playScript(c.open);
    EXPECT_TRUE(shown(c.panel)) << c.panel;
    const int before = clicks();
    playScript(closer);
    AfterClose after;
    eng::SceneObject* card = world.find(c.panel) ? world.find(c.panel)->findChild("Card") : nullptr;
    eng::Animation* animation = card ? card->getComponent<eng::Animation>() : nullptr;
    after.animating = animation && animation->isPlaying();
    seconds(0.5f);
    after.clicks = clicks() - before;
    after.quit = world.quitRequested();
    for (const char* screen : {"Canvas", "PanelCanvas", "MoreGame", "AdsGame"})
      if (eng::SceneObject* root = world.find(screen)) listObjects(*root, "", after.objects);
    return after;
  };
  for (const Case& c : cases) {
    AfterClose byButton = closeBy(c, std::string("press ") + c.closeButton + "\n");
    AfterClose byBack = closeBy(c, "key Escape\n");
    ASSERT_FALSE(byButton.objects.empty());
    EXPECT_FALSE(shown(c.panel)) << c.panel;
    EXPECT_FALSE(byBack.quit) << c.panel << ": the game goes on";
    EXPECT_FALSE(shown("ExitPopup")) << c.panel;
    EXPECT_EQ(byBack.clicks, byButton.clicks) << c.panel;
    EXPECT_EQ(byBack.animating, byButton.animating) << c.panel;
    EXPECT_EQ(byBack.objects, byButton.objects) << c.panel;
    EXPECT_EQ(world.sceneName(), "HomeScene") << c.panel;
  }
}

// A panel still shrinking away keeps the back key: a second press closes nothing more and does not quit. Opened
// again, the back key closes it again; once nothing is open, it quits.
TEST_F(HomeTest, BackKeyWhileAPanelClosesWaitsForIt) {
  open("HomeScene");
  for (int opening = 0; opening < 2; ++opening) {
    playScript("press BtnSettings\nwait 0.5\n");
    const int before = clicks();
    if (opening == 0) {
      playScript("key Escape\nwait 0.1\nkey Escape\nwait 0.1\n");
    } else {  // both presses on one slow frame
      input.keyPress(eng::Key::Back);
      input.keyPress(eng::Key::Back);
      frame();
      seconds(0.1f);
    }
    EXPECT_FALSE(world.quitRequested()) << opening;
    EXPECT_EQ(clicks(), before + 1) << opening << ": closed once";
    eng::SceneObject* panel = world.find("SettingsPanel");
    ASSERT_NE(panel, nullptr) << opening << ": still shrinking away";
    EXPECT_TRUE(panel->findChild("Card")->getComponent<eng::Animation>()->isPlaying()) << opening;
    playScript("wait 0.3\n");
    EXPECT_FALSE(shown("SettingsPanel")) << opening;
  }
  playScript("key Escape\n");
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(HomeTest, ClosingAPanelPlaysItsShowAnimationBackwards) {
  open("HomeScene");
  playScript("press BtnSettings\nwait 0.5\n");
  eng::SceneObject* card = world.find("SettingsPanel")->findChild("Card");
  ASSERT_NE(card, nullptr);
  eng::Animation* animation = card->getComponent<eng::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_FALSE(animation->isPlaying());
  playScript("press BtnClose\n");
  EXPECT_TRUE(animation->isPlaying("HudMotion"));
  playScript("wait 0.2\n");
  EXPECT_LT(card->localScale.x, 0.9f) << "it shrinks";
  playScript("wait 0.1\n");
  EXPECT_TRUE(shown("SettingsPanel"));
  playScript("wait 0.1\n");
  EXPECT_FALSE(shown("SettingsPanel")) << "hidden 0.4 s after the tap";
}

TEST_F(HomeTest, AClosePanelWithoutAnAnimationStillHidesAfterItsTime) {
  open("HomeScene");
  auto& panel = world.createObject("Menu");
  auto& card = world.createObject("Card", &panel);  // no animation on it
  auto& close = world.createObject("BtnClose", &card);
  auto& manager = close.addComponent<TheButtonManager>();
  manager.OnClickButton_Close(&panel);
  seconds(0.35f);
  EXPECT_TRUE(panel.activeSelf());
  seconds(0.1f);
  EXPECT_FALSE(panel.activeSelf()) << "hidden 0.4 s after the tap all the same";
}

}  // namespace
