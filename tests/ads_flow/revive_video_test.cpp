// The revive bought with the first network's video in the play scene: the offer waits while the video plays,
// the reward comes back as one second a frame for 135 frames, and the clock never goes past 270 s.
#include <algorithm>

#include "flow/Timer.h"
#include "play/GameController.h"
#include "services/GameConfig.h"
#include "tests/ads_flow/ads_flow_fixture.h"

namespace adsflow {
namespace {

class ReviveVideoTest : public AdsFlowTest {
 protected:
  bool offerShown() { return timer().ReviveMenuUI && timer().ReviveMenuUI->activeInHierarchy(); }
};

TEST_F(ReviveVideoTest, AWatchedVideoAddsUpTo135SecondsAndNeverPasses270) {
  struct Case {
    const char* name;
    float timeAtReward;  // what the clock reads when the reward arrives
    bool capped;         // the 135 s would take it past 270 s
  };
  for (Case c : {Case{"out of time", 0.f, false}, Case{"time put back during the video", 200.f, true}}) {
    SCOPED_TRACE(c.name);
    loadPlay(1, 5);
    ASSERT_TRUE(openPlay()) << "play never opened";
    ASSERT_TRUE(config().CheckPrimary_RewardAvailable()) << "the video asked for at start has arrived";
    timer().GameTime = 0.f;
    frame();
    ASSERT_TRUE(offerShown());

    click("BtnRevive");
    ASSERT_TRUE(overlayShown("RewardedVideo"));
    timer().GameTime = c.timeAtReward;
    frames(30);
    EXPECT_TRUE(offerShown()) << "the offer waits for the video";
    EXPECT_FLOAT_EQ(timer().GameTime, c.timeAtReward) << "and the clock stands still";
    int found = log.count("Find Gamecontroller 2");
    ASSERT_TRUE(stepUntil([&] { return !offerShown(); }, 2.f)) << "no reward";
    EXPECT_EQ(log.count("Find Gamecontroller 2"), found + 1);
    EXPECT_EQ(GameController::action->GameState, Timer::PLAYING);
    // The end card still covers the board, and the clock waits for it.
    float atReward = timer().GameTime;
    frames(10);
    EXPECT_FLOAT_EQ(timer().GameTime, std::min(270.f, atReward + 10)) << "time only comes back";
    EXPECT_TRUE(closeOverlay("RewardedVideo")) << "the end card waits to be closed";

    int gaining = c.capped ? 0 : 12;  // the reward's frame, the ten above and the close's
    float highest = timer().GameTime, before = timer().GameTime;
    for (int i = 0; i < 200; ++i) {
      frame();
      if (timer().GameTime > before) ++gaining;
      before = timer().GameTime;
      highest = std::max(highest, timer().GameTime);
      ASSERT_LE(timer().GameTime, 270.f) << "frame " << i;
    }
    if (c.capped) {
      EXPECT_FLOAT_EQ(highest, 270.f);
      EXPECT_LT(gaining, 135) << "stopped at the cap";
    } else {
      EXPECT_EQ(gaining, 135);
      EXPECT_NEAR(highest, 135.f - 123 * kFrame, 0.02f) << "135 s back, the clock running once the card closed";
    }
  }
}

}  // namespace
}  // namespace adsflow
