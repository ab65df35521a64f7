// One owner of the board's freeze: every panel holds the board while it is shown, the board opens again with
// the last of them, never out of a won or lost level; the back key closes the top-most panel its own way;
// there is no pause in the win or loss sequence.
#include <functional>

#include "engine/input.h"
#include "flow/BoardFreeze.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "flow_fixture.h"
#include "play/GameController.h"
#include "services/GameConfig.h"

namespace {

// The helpers are public because the lambdas in the panel table reach them through a FreezeTest
// reference, which protected access would not allow from a test body.
class FreezeTest : public FlowTest {
 public:
  void SetUp() override {
    loadPlay(MODE_ARCADE, 5);
    openPlay();
  }
  // Steps three frames to see whether the clock falls, so each call that gets this far also moves
  // the scene on.
  bool clockRuns() {
    float before = timer().GameTime;
    frames(3);
    return timer().GameTime < before;
  }
  bool boardOpen() {
    return controller().isAllowMoveJewel && !controller().NoSelect->activeSelf() && clockRuns();
  }
  // Not the plain opposite of boardOpen: jewels, blocker and clock must all be held. A board
  // frozen only in part fails both checks.
  bool boardHeld() {
    return !controller().isAllowMoveJewel && controller().NoSelect->activeSelf() && !clockRuns();
  }
  // With the clock at 0 the next frame brings the offer. A failed assertion here leaves only this
  // helper, and the calling test goes on.
  void showRevive() {
    timer().GameTime = 0;
    frame();
    ASSERT_TRUE(shown(hud.revivePanel));
  }
  eng::Ref<eng::SceneObject> hintOffer() { return hud.hints.objMenuAskHint; }
  void showHintOffer() { hintOffer()->setActive(true); }
};

// The expected state is kept per panel because the hint offer holds the board while the game state
// stays PLAYING.
struct PanelCase {
  const char* name;
  std::function<void(FreezeTest&)> open;
  std::function<eng::Ref<eng::SceneObject>(FreezeTest&)> panel;
  int stateWhileShown;
};

TEST_F(FreezeTest, EveryPanelHoldsTheBoardUntilItCloses) {
  const PanelCase cases[] = {
      {"pause", [](FreezeTest& t) { t.timer().Pause(); }, [](FreezeTest& t) { return t.hud.pausePanel; },
       Timer::PAUSE},
      {"help", [](FreezeTest& t) { t.hud.helpPanel->setActive(true); }, [](FreezeTest& t) { return t.hud.helpPanel; },
       Timer::PAUSE},
      {"hint offer", [](FreezeTest& t) { t.showHintOffer(); },
       [](FreezeTest& t) { return t.hintOffer(); }, Timer::PLAYING},
  };
  // The cases share one scene, so each must leave the board open for the one after it.
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(boardOpen());
    c.open(*this);
    ASSERT_TRUE(shown(c.panel(*this)));
    EXPECT_EQ(state(), c.stateWhileShown);
    EXPECT_TRUE(boardHeld()) << "clock, jewels and blocker";
    pressBack();
    EXPECT_FALSE(shown(c.panel(*this))) << "the back key closes the panel";
    EXPECT_EQ(state(), Timer::PLAYING);
    EXPECT_TRUE(boardOpen());
  }
}

TEST_F(FreezeTest, TheBoardOpensOnlyWithTheLastPanel) {
  ASSERT_TRUE(GameConfig::Instance()->m_bIsShowBannerOnLoad);
  showHintOffer();
  EXPECT_FALSE(GameConfig::Instance()->m_bIsShowBannerOnLoad) << "a menu panel takes the banner's place";
  timer().Pause();
  ASSERT_TRUE(shown(hud.pausePanel)) << "the menu panel leaves the game PLAYING: pause comes over it";
  EXPECT_EQ(state(), Timer::PAUSE);
  pressBack();
  EXPECT_FALSE(shown(hud.pausePanel)) << "the top-most panel goes first";
  EXPECT_TRUE(shown(hintOffer()));
  EXPECT_EQ(state(), Timer::PLAYING);
  EXPECT_FALSE(GameConfig::Instance()->m_bIsShowBannerOnLoad) << "the offer keeps the banner's place";
  EXPECT_TRUE(boardHeld()) << "the offer still holds the board";
  pressBack();
  EXPECT_FALSE(shown(hintOffer()));
  EXPECT_TRUE(boardOpen());
  EXPECT_TRUE(GameConfig::Instance()->m_bIsShowBannerOnLoad) << "the banner is back";
  EXPECT_EQ(BoardFreeze::Instance->holdCount(), 0u);
}

// Declining leaves the clock at 0 and the single offer used, so the level is lost by the next
// frame instead of asking again.
TEST_F(FreezeTest, BackOnTheReviveOfferDeclinesItAndALateVideoRevivesNothing) {
  showRevive();
  EXPECT_EQ(state(), Timer::PAUSE);
  EXPECT_TRUE(boardHeld());
  pressBack();
  EXPECT_FALSE(shown(hud.revivePanel));
  frame();
  EXPECT_EQ(state(), Timer::LOST) << "declined: the level is lost";
  controller().successRevive();  // the video's reward, arriving after all
  frames(10);
  EXPECT_EQ(state(), Timer::LOST);
  EXPECT_FLOAT_EQ(timer().GameTime, 0.f);
}

// The help panel opens before the level ends and closes after it, so its release comes when the
// state is already WIN or LOST.
TEST_F(FreezeTest, ClosingAPanelNeverReopensAFinishedLevel) {
  for (int finished : {int(Timer::WIN), int(Timer::LOST)}) {
    SCOPED_TRACE(finished);
    loadPlay(MODE_ARCADE, 5);
    openPlay();
    hud.helpPanel->setActive(true);
    finished == Timer::LOST ? timer().Lost() : timer().Win();
    // A win reaches its state only at the end of its sequence. Closing the panel earlier would
    // test a level that is still PLAYING.
    if (finished == Timer::WIN) {
      ASSERT_TRUE(stepUntil([&] { return state() == Timer::WIN; }, 20.f));
    }
    hud.helpPanel->setActive(false);
    frames(3);
    EXPECT_EQ(state(), finished);
    EXPECT_TRUE(controller().NoSelect->activeSelf());
    EXPECT_FALSE(controller().isAllowMoveJewel);
  }
}

// The state is still PLAYING 30 frames into the win, so it cannot be what refuses the pause. The
// direct call, the back key and the loss of focus are each tried.
TEST_F(FreezeTest, NoPauseDuringTheWinSequence) {
  timer().Win();
  frames(30);
  ASSERT_EQ(state(), Timer::PLAYING) << "the win sequence counts points in PLAYING";
  timer().Pause();
  pressBack();
  input.focusLost = true;
  frame();
  EXPECT_FALSE(shown(hud.pausePanel)) << "pause is refused while the level is ending";
  ASSERT_TRUE(stepUntil([&] { return state() == Timer::WIN; }, 20.f));
  EXPECT_TRUE(controller().NoSelect->activeSelf());
}

}  // namespace
