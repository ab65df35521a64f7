// The panel buttons' ways out of a level, the rate prompt's levels, and the navigation controller.
#include <string>

#include "engine/prefs.h"
#include "flow/DataLoader.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow_fixture.h"
#include "services/ButtonActionController.h"
#include "services/GameConfig.h"

namespace {

// Calls the panel buttons' methods on the clock or the navigation controller, runs frames and
// checks which scene was built and which level record is selected. start() comes first in each
// test, and what it leaves in the static PLayerInfo data is then changed to suit the case. The
// stored preferences decide which map opens, whether the rate prompt is due and what the switches
// flip to.
class NavigationTest : public FlowTest {
 protected:
  void start(int mode, int level) {
    loadPlay(mode, level);
    openPlay();
    // Drops the entry of the load itself, so that scenesBuilt afterwards holds just what the
    // button caused.
    scenesBuilt.clear();
  }
};

TEST_F(NavigationTest, RatePromptLevels) {
  start(1, 1);
  struct Case {
    int level;
    bool due;
  };
  // 19 and 21 pin 20 as an exact level, 40 shows that multiples of 20 are not enough, and 75 lies
  // between two multiples of 50 that are due.
  for (Case c : {Case{20, true}, Case{50, true}, Case{100, true}, Case{150, true}, Case{2500, true}, Case{40, false},
                 Case{19, false}, Case{21, false}, Case{1, false}, Case{75, false}}) {
    PLayerInfo::MapPlayer.Level = c.level;
    // The case before left the key at 1, which would refuse the prompt here whatever the level.
    eng::prefs().deleteKey("SetNerverRate");
    EXPECT_EQ(timer().IsShowRateAtLevel(), c.due) << "level " << c.level;
    eng::prefs().setInt("SetNerverRate", 1);
    EXPECT_FALSE(timer().IsShowRateAtLevel()) << "level " << c.level << " after declining for good";
  }
}

TEST_F(NavigationTest, PanelButtonsLeadOut) {
  struct Case {
    const char* name;
    int mode;
    void (Timer::*button)();
    const char* scene;
  };
  // The second world is stored, so reaching it proves that the name was read and not replaced by
  // the first map.
  eng::prefs().setString(ButtonActionController::KEY_CUR_MAP_SCENE, "MapScene_World2");
  for (Case c : {Case{"ArcadeHome", 1, &Timer::Home, "MapScene_World2"},
                 Case{"ClassicHome", 0, &Timer::Home, "HomeScene"},
                 Case{"ArcadeNext", 1, &Timer::Next, "MapScene_World2"},
                 Case{"ClassicNext", 0, &Timer::Next, "MapScene_World2"},
                 Case{"ArcadeRestart", 1, &Timer::Restart, "PlayScene"}}) {
    start(c.mode, 12);
    (timer().*c.button)();
    frame();
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(scenesBuilt.empty()) << c.name;
    EXPECT_EQ(scenesBuilt.back(), c.scene) << c.name;
  }
}

TEST_F(NavigationTest, FirstMapIsTheFirstWorld) {
  start(1, 3);
  timer().Next();
  frame();
  EXPECT_EQ(world.sceneName(), "MapScene");
}

TEST_F(NavigationTest, ArcadeRestartReplaysTheSameRecordWithNoScore) {
  start(1, 12);
  PLayerInfo::MapPlayer.HightScore = 4321;
  PLayerInfo::Info->Score = 700;
  timer().Restart();
  // Checked before the frame runs, so Restart itself must clear the score, not the rebuilt scene.
  EXPECT_EQ(score(), 0);
  frame();
  EXPECT_EQ(scenesBuilt.back(), "PlayScene");
  EXPECT_EQ(PLayerInfo::MODE, MODE_ARCADE);
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 12);
  EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, 4321);
}

TEST_F(NavigationTest, NoNextLevelAfterTheLast) {
  start(1, GameConfig::LEVEL_MAX);
  timer().NextLevel_PlayScene();
  // Three frames give a requested scene change time to show up before the list is expected to be
  // empty.
  frames(3);
  EXPECT_TRUE(scenesBuilt.empty());
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, GameConfig::LEVEL_MAX);
}

TEST_F(NavigationTest, NextLevelPlaysTheFollowingRecord) {
  start(1, 41);
  DataLoader::MyData.clear();  // opened without a map visit: the records are read first
  timer().NextLevel_PlayScene();
  frames(3);
  ASSERT_FALSE(scenesBuilt.empty());
  EXPECT_EQ(scenesBuilt.back(), "PlayScene");
  EXPECT_EQ(PLayerInfo::MODE, MODE_ARCADE);
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 42);
  EXPECT_EQ(PLayerInfo::MapPlayer.Name, "42");
  // The whole table is read, not just the record of level 42.
  EXPECT_EQ(DataLoader::MyData.size(), size_t(GameConfig::LEVEL_MAX));
}

TEST_F(NavigationTest, ClassicStartsWithTheStoredBest) {
  start(1, 3);
  eng::prefs().setInt(PLayerInfo::KEY_CLASSIC_HISCORE, 18200);
  ButtonActionController::Click->ClassicScene(5);
  frame();
  EXPECT_EQ(scenesBuilt.back(), "PlayScene");
  EXPECT_EQ(PLayerInfo::MODE, MODE_CLASSIC);
  EXPECT_EQ(PLayerInfo::MapPlayer.Level, 5);
  // The best comes from the preference, set after start(), and not from the record that start()
  // selected.
  EXPECT_EQ(PLayerInfo::MapPlayer.HightScore, 18200);
  EXPECT_FALSE(PLayerInfo::MapPlayer.Locked);
}

// Only a world map's name is taken from the store: anything else opens the first world, with one line.
TEST_F(NavigationTest, AStoredNameThatIsNoWorldMapOpensTheFirstWorld) {
  for (const char* stored : {"MapScene_World9", "PlayScene", "HomeScene", ""}) {
    start(1, 3);
    // Cleared for each name, so the count of 1 below belongs to this case.
    log.clear();
    eng::prefs().setString(ButtonActionController::KEY_CUR_MAP_SCENE, stored);
    timer().Home();
    frames(2);
    // Comparing the whole list shows that one scene was built and no second one followed in the
    // extra frame.
    EXPECT_EQ(scenesBuilt, std::vector<std::string>{"MapScene"}) << '"' << stored << '"';
    EXPECT_EQ(log.count("which is no world map"), 1) << '"' << stored << '"';
  }
}

TEST_F(NavigationTest, MusicAndSoundSwitchesFlipTheStoredValue) {
  start(1, 3);
  auto& nav = *ButtonActionController::Click;
  // Slots 2 and 3 carry textures 7 and 8, which tell the pictures apart: the sound button takes
  // slot 2 when the value becomes 0 and slot 3 when it becomes 1.
  nav.ButtonSprite = {eng::Sprite{}, eng::Sprite{}, eng::Sprite{7, 1, 1}, eng::Sprite{8, 1, 1}};
  struct Case {
    int stored;
    int after;
  };
  // 5 becomes 1, so the switch does not treat every nonzero value as on.
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{5, 1}}) {
    eng::prefs().setInt("MUSIC", c.stored);
    timer().Music(nullptr);
    // The default of -1 keeps a missing key from passing as 0.
    EXPECT_EQ(eng::prefs().getInt("MUSIC", -1), c.after);

    eng::prefs().setInt("SOUND", c.stored);
    eng::UiImage image;
    nav.BSound(&image);
    EXPECT_EQ(eng::prefs().getInt("SOUND", -1), c.after);
    EXPECT_EQ(image.sprite.texture, c.after == 0 ? 7u : 8u);
  }
}

}  // namespace
