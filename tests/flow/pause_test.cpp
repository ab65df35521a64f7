// Pause and resume, from the panel buttons and from the back key, in every game state.
#include <string>

#include "engine/audio.h"
#include "engine/ui.h"
#include "engine/url_opener.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/GameController.h"
#include "flow_fixture.h"
#include "services/GameConfig.h"

namespace {

// Runs a table of starting state, action and expected outcome through one parameterized test, then
// follows a pause over time and through the panel's own buttons. For a table row, SetUp opens an
// arcade level, enter() brings about the starting state and act() performs the action. The outcome
// is spread over the controller's state, the panel and blocker, the clock's tick flag and the
// jewels' move flag, and these have to change together.
enum class Action { Pause, Resume, BackKey };

struct PauseCase {
  // Becomes the end of the test's name, so googletest needs it unique and made of letters, digits
  // or underscores.
  const char* name;
  int from;
  Action action;
  int to;
  bool paused;  // pause panel and blocker shown, clock and jewels held
  // Counts the action's sounds alone; those made by enter() are cleared.
  int clicks;
};

class PauseTest : public FlowTest, public ::testing::WithParamInterface<PauseCase> {
 protected:
  void SetUp() override {
    loadPlay(MODE_ARCADE, 5);
    openPlay();
  }
  void enter(int state) {
    // PAUSE goes through Pause() because the panel, the blocker and the held clock belong to it;
    // writing the state alone would leave them as in play. WIN and LOST are just written, so no
    // result panel comes up.
    if (state == Timer::PAUSE)
      timer().Pause();
    else
      controller().GameState = state;
    eng::Audio::clearHistory();
  }
  void act(Action action) {
    switch (action) {
      case Action::Pause: timer().Pause(); break;
      case Action::Resume: timer().Resume(); break;
      case Action::BackKey: pressBack(); break;
    }
  }
};

TEST_P(PauseTest, FollowsTheStateRules) {
  const PauseCase& c = GetParam();
  enter(c.from);
  act(c.action);
  EXPECT_EQ(state(), c.to);
  // One flag drives four checks, so a half-done pause, such as a shown panel over a running clock,
  // fails.
  EXPECT_EQ(shown(hud.pausePanel), c.paused);
  EXPECT_EQ(shown(hud.noSelect), c.paused);
  EXPECT_EQ(TimerUpdate::Instance->bIsAllowUpdateTick, !c.paused);
  EXPECT_EQ(controller().isAllowMoveJewel, !c.paused);
  EXPECT_EQ(clicks(), c.clicks);
}

// Pause takes effect from PLAYING and Resume from PAUSE; otherwise the state stays. The buttons
// click even when they change nothing, while the back key is silent after a win or a loss.
INSTANTIATE_TEST_SUITE_P(
    States, PauseTest,
    ::testing::Values(PauseCase{"PausePlaying", Timer::PLAYING, Action::Pause, Timer::PAUSE, true, 1},
                      PauseCase{"PausePaused", Timer::PAUSE, Action::Pause, Timer::PAUSE, true, 1},
                      PauseCase{"PauseWon", Timer::WIN, Action::Pause, Timer::WIN, false, 1},
                      PauseCase{"PauseLost", Timer::LOST, Action::Pause, Timer::LOST, false, 1},
                      PauseCase{"ResumePaused", Timer::PAUSE, Action::Resume, Timer::PLAYING, false, 1},
                      PauseCase{"ResumePlaying", Timer::PLAYING, Action::Resume, Timer::PLAYING, false, 1},
                      PauseCase{"ResumeLost", Timer::LOST, Action::Resume, Timer::LOST, false, 1},
                      PauseCase{"BackWhilePlaying", Timer::PLAYING, Action::BackKey, Timer::PAUSE, true, 1},
                      PauseCase{"BackWhilePaused", Timer::PAUSE, Action::BackKey, Timer::PLAYING, false, 1},
                      PauseCase{"BackWhenWon", Timer::WIN, Action::BackKey, Timer::WIN, false, 0},
                      PauseCase{"BackWhenLost", Timer::LOST, Action::BackKey, Timer::LOST, false, 0}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

class PauseFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    loadPlay(MODE_ARCADE, 5);
    openPlay();
  }
};

TEST_F(PauseFlowTest, PausedClockStandsStillAndTheBannerGivesWay) {
  frames(30);
  EXPECT_TRUE(GameConfig::Instance()->m_bIsShowBannerOnLoad);
  pressBack();
  // Read after the frame that took the back key, so the held time is the one the pause froze.
  float held = timer().GameTime;
  EXPECT_FALSE(GameConfig::Instance()->m_bIsShowBannerOnLoad);
  frames(120);
  EXPECT_FLOAT_EQ(timer().GameTime, held);

  // Clicks the real button, so its wiring to Resume is tested as well.
  hud.pausePanel->findDescendant("BtnResume")->getComponent<eng::UiButton>()->click();
  EXPECT_EQ(state(), Timer::PLAYING);
  EXPECT_TRUE(GameConfig::Instance()->m_bIsShowBannerOnLoad);
  frames(60);
  // 60 frames of 1/60 s take one second off the clock; the tolerance absorbs the rounding of 60
  // small steps.
  EXPECT_NEAR(timer().GameTime, held - 1.f, 1e-3f);
}

// Rating from the pause panel: this app's store page, without a click, and the level stays paused.
TEST_F(PauseFlowTest, TheRateButtonOpensTheStorePageAndKeepsThePause) {
  pressBack();
  ASSERT_EQ(state(), Timer::PAUSE);
  // Emptied first, so the single request below is this button's.
  eng::clearUrlRequests();
  int before = clicks();
  hud.pausePanel->findDescendant("BtnRateUs")->getComponent<eng::UiButton>()->click();
  ASSERT_EQ(eng::urlRequests().size(), 1u);
  EXPECT_EQ(eng::urlRequests()[0].url, "https://play.example.com/store/apps/details?id=com.tallowind.brightmoor");
  EXPECT_EQ(clicks(), before);
  // A pause that ended a little later would show within these frames.
  frames(3);
  EXPECT_EQ(state(), Timer::PAUSE);
  EXPECT_TRUE(hud.pausePanel->activeSelf());
}

}  // namespace
