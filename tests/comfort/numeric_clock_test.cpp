// The numeric clock: the whole seconds left written on the time bar while the switch is on, in Arcade only.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs.h"
#include "engine/ui.h"
#include "flow/ComfortSettings.h"
#include "flow/Timer.h"
#include "tests/support/play_scene_test.h"

namespace {

using namespace testsupport;

class NumericClockTest : public PlaySceneTest {
 protected:
  NumericClockTest() {
    world.setScreenSize({96, 160});  // nothing here looks at pixels
    withBoard = false;
  }
  void start(bool clockOn, uint8_t mode = MODE_ARCADE) {
    eng::prefs().setInt(ComfortSettings::KEY_NUMERIC_CLOCK, clockOn ? 1 : 0);
    loadPlayScene(mode, 7);
  }
  Timer& timer() { return *Timer::timer; }
  std::string shown() {
    eng::SceneObject* text = world.find("TxSeconds");
    return text && text->activeInHierarchy() ? text->getComponent<eng::UiText>()->text : "(none)";
  }
};

TEST_F(NumericClockTest, ShowsTheWholeSecondsLeftAsTheClockRuns) {
  start(true);
  EXPECT_EQ(shown(), "4:30") << "the level's time, before play opens";
  openPlayWithoutBoard();
  struct Case {
    float left;  // set, then one frame runs
    const char* shows;
  };
  // Rounded up, as a countdown reads: 0:00 only once the time is up.
  const Case cases[] = {{269.5f, "4:30"}, {134.5f, "2:15"}, {59.5f, "1:00"}, {58.5f, "0:59"},
                        {9.5f, "0:10"}, {0.5f, "0:01"}};
  for (const Case& c : cases) {
    timer().GameTime = c.left + testsupport::kFrame;
    frame();
    EXPECT_EQ(shown(), c.shows) << c.left;
  }
  timer().GameTime = 0.01f;
  frames(2);
  EXPECT_EQ(shown(), "0:00") << "the time is up";
}

TEST_F(NumericClockTest, TheTimeBonusDrainsTheSecondsWithTheBar) {
  start(true);
  openPlayWithoutBoard();
  timer().GameTime = 3.5f;
  frame();
  EXPECT_EQ(shown(), "0:04");
  timer().Win();
  std::vector<std::string> seen;
  for (int i = 0; i < 60 * 8 && !timer().WinUI->activeSelf(); ++i) {
    frame();
    if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0:04", "0:03", "0:02", "0:01", "0:00"}));
}

TEST_F(NumericClockTest, NoSecondsWhenSwitchedOffOrWithoutAClock) {
  struct Case {
    bool on;
    uint8_t mode;
  };
  for (Case c : {Case{false, MODE_ARCADE}, Case{true, MODE_CLASSIC}}) {
    start(c.on, c.mode);
    openPlayWithoutBoard();
    frames(3);
    EXPECT_EQ(shown(), "(none)") << int(c.mode);
    EXPECT_FALSE(timer().txSeconds);
  }
}

// A still window sleeps between the frames that change what it shows: the next whole second is one.
TEST_F(NumericClockTest, TheNextSecondWakesAStillWindow) {
  for (bool on : {false, true}) {
    start(on);
    openPlayWithoutBoard();
    timer().GameTime = 100.05f;
    if (on) {
      EXPECT_LE(timer().untilTickMatters(), 0.05 + 1e-4);
    } else {
      EXPECT_GT(timer().untilTickMatters(), 0.05 + 1e-4) << "without the seconds only the bar's pixels matter";
    }
  }
}

}  // namespace
