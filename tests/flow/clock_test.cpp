// The level clock: its step, the low-time warning, the one revive offer, the revive itself and the loss.
#include <algorithm>
#include <vector>

#include "engine/audio.h"
#include "engine/device.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/GameController.h"
#include "flow_fixture.h"
#include "services/GameConfig.h"
#include "engine/ads/video_overlay.h"
#include "engine/ui.h"

namespace {

class ClockTest : public FlowTest {
 protected:
  void SetUp() override {
    loadPlay(MODE_ARCADE, 5);
    openPlay();
  }
  // A clock step that takes no time: Tick compares what is set.
  void stillFrame() { frame(0.f); }
  bool reviveShown() const { return shown(hud.revivePanel); }
  void pressPanelButton(const char* name) {
    hud.revivePanel->findDescendant(name)->getComponent<eng::UiButton>()->click();
  }

  // Watches the clock frame by frame: in how many frames it gained, and its highest and last values.
  struct Trace {
    int gainingFrames = 0;
    float highest = 0;
    float last = 0;
  };
  Trace traceFrames(int n) {
    Trace trace;
    float before = timer().GameTime;
    for (int i = 0; i < n; ++i) {
      frame();
      if (timer().GameTime > before) ++trace.gainingFrames;
      before = timer().GameTime;
      trace.highest = std::max(trace.highest, timer().GameTime);
    }
    trace.last = timer().GameTime;
    return trace;
  }
};

TEST_F(ClockTest, LowTimeWarningShowsBelowThirtySeconds) {
  struct Case {
    float left;
    bool warned;
  };
  for (Case c : {Case{29.99f, true}, Case{30.f, false}, Case{30.01f, false}, Case{0.5f, true}, Case{270.f, false}}) {
    timer().GameTime = c.left;
    stillFrame();
    EXPECT_EQ(shown(timer().objTimebarWarn), c.warned) << c.left << " s left";
    EXPECT_FLOAT_EQ(hud.timer->Timebar->fillAmount, c.left / 270.f);
    EXPECT_FLOAT_EQ(hud.timer->m_pScrollBar->value, hud.timer->Timebar->fillAmount);
  }
}

TEST_F(ClockTest, RunsDownByTheScaledFrameTimeOnlyWhilePlaying) {
  frames(60);
  EXPECT_NEAR(timer().GameTime, 269.f, 1e-3f);
  controller().GameState = Timer::PAUSE;
  frames(30);
  EXPECT_NEAR(timer().GameTime, 269.f, 1e-3f);
  controller().GameState = Timer::PLAYING;
  TimerUpdate::Instance->disableUpdateTick();
  frames(30);
  EXPECT_NEAR(timer().GameTime, 269.f, 1e-3f);
}

TEST_F(ClockTest, ClassicClockNeverRuns) {
  loadPlay(MODE_CLASSIC, 3);
  openPlay();
  timer().GameTime = 0.5f;
  frames(120);
  EXPECT_FLOAT_EQ(timer().GameTime, 0.5f);
  EXPECT_FALSE(reviveShown());
  EXPECT_EQ(state(), Timer::PLAYING);
}

TEST_F(ClockTest, TimeUpOffersOneReviveThenLoses) {
  timer().GameTime = 0.01f;
  frames(2);  // runs out, then the offer
  ASSERT_TRUE(reviveShown());
  EXPECT_EQ(state(), Timer::PAUSE);
  EXPECT_FALSE(TimerUpdate::Instance->bIsAllowUpdateTick);
  EXPECT_FALSE(controller().isAllowMoveJewel);
  EXPECT_LE(timer().GameTime, 0.f);  // left as it ran out

  frames(30);  // the offer waits for the player
  EXPECT_TRUE(reviveShown());
  EXPECT_EQ(state(), Timer::PAUSE);

  pressPanelButton("BtnNo");
  EXPECT_FALSE(reviveShown());
  EXPECT_EQ(state(), Timer::PLAYING);
  frame();
  EXPECT_EQ(state(), Timer::LOST);
  EXPECT_FLOAT_EQ(timer().GameTime, 0.f);
  EXPECT_TRUE(log.contains("LOSE"));
  EXPECT_FALSE(reviveShown());

  const auto& played = eng::Audio::history();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Lose"), 1) << "the lose sound, once";

  EXPECT_TRUE(GameConfig::Instance()->m_bIsShowBannerOnLoad) << "the banner stays during the greyed board";
  seconds(1.1f);
  EXPECT_TRUE(shown(hud.losePanel));
  EXPECT_EQ(interstitials("Lose"), 1);
  EXPECT_FALSE(GameConfig::Instance()->m_bIsShowBannerOnLoad) << "the lose panel hides the banner";
  EXPECT_TRUE(log.contains("category=1.0_LEVEL-COMPLETE action=" + eng::deviceModel() + "_Arcade_Lose_5 "));
}

TEST_F(ClockTest, NoVideoReadyKeepsTheOfferOpen) {
  timer().GameTime = 0.f;
  frame();
  ASSERT_TRUE(reviveShown());
  ASSERT_FALSE(GameConfig::Instance()->CheckPrimary_RewardAvailable()) << "the video asked for at start is still on its way";
  pressPanelButton("BtnRevive");
  frames(10);
  EXPECT_TRUE(reviveShown());
  EXPECT_EQ(state(), Timer::PAUSE);
  EXPECT_LE(timer().GameTime, 0.f);
}

TEST_F(ClockTest, WatchedVideoAddsOneSecondAFrameFor135Frames) {
  timer().GameTime = 0.f;
  frame();
  ASSERT_TRUE(reviveShown());
  seconds(0.6f);  // the video asked for at start arrives while the offer waits
  ASSERT_TRUE(GameConfig::Instance()->CheckPrimary_RewardAvailable());
  pressPanelButton("BtnRevive");
  EXPECT_TRUE(log.contains("Ads: rewarded video shown"));
  // The offer stays, and the clock stands still, until the video has played to its end.
  int watched = 0;
  for (; reviveShown() && watched < 600; ++watched) frame();
  EXPECT_NEAR(float(watched) * testsupport::kFrame, 5.f, 0.1f);
  EXPECT_FLOAT_EQ(timer().GameTime, 1.f) << "the first second comes back in the frame of the reward";
  // The video's end card covers the board: the clock waits until the player closes it.
  frames(4);
  EXPECT_FLOAT_EQ(timer().GameTime, 5.f);
  ASSERT_NE(world.findComponent<eng::ads::VideoOverlay>(), nullptr);
  world.findComponent<eng::ads::VideoOverlay>()->close();
  Trace trace = traceFrames(200);
  EXPECT_FALSE(reviveShown());
  EXPECT_EQ(state(), Timer::PLAYING);
  EXPECT_EQ(trace.gainingFrames, 130);
  // 135 s came back while the clock ran on in every frame after the end card closed.
  float ranFor = 200.f * testsupport::kFrame;
  EXPECT_NEAR(trace.last, 135.f - ranFor, 1e-2f);

  // The offer was used: the next time the clock runs out the level is lost at once.
  timer().GameTime = 0.f;
  frame();
  EXPECT_FALSE(reviveShown());
  EXPECT_EQ(state(), Timer::LOST);
}

TEST_F(ClockTest, ReviveNeverTakesTheClockPast270) {
  timer().GameTime = 0.f;
  frame();
  ASSERT_TRUE(reviveShown());
  timer().GameTime = 200.f;
  controller().successRevive();
  Trace trace = traceFrames(150);
  EXPECT_FLOAT_EQ(trace.highest, 270.f);
  EXPECT_LT(trace.gainingFrames, 135);  // stopped at the cap
  EXPECT_LT(trace.last, 270.f);         // and the clock ran on from there
}

}  // namespace
