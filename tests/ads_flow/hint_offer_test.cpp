// Hints in the play scene: two to start with, the stored pair shown by the hint control, the offer panel when
// none is left, and the second network's video answering it (finished, skipped, failed or not there).
#include <string>

#include "board/JewelObj.h"
#include "engine/animation.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/canvas_fit.h"
#include "flow/Timer.h"
#include "play/Supporter.h"
#include "services/GameConfig.h"
#include "tests/ads_flow/ads_flow_fixture.h"

namespace adsflow {
namespace {

// An empty reference counts as off, and so does an object whose parent is inactive.
bool on(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }
// False for an empty reference and for a jewel without a sprite animation, so it can be asked
// before either exists.
bool hinting(const eng::Ref<JewelObj>& j) {
  return j && j->spriteAnimation() && j->spriteAnimation()->isPlaying("Suggesttion_New");
}

class HintOfferTest : public AdsFlowTest {
 protected:
  // Spends both starting hints and presses a third time, which opens the offer. A failed ASSERT
  // leaves this helper only, so the calling test carries on.
  void openWithoutHints() {
    loadPlay(1, 2);
    ASSERT_TRUE(openPlay()) << "play never opened";
    // A press uses up a hint only when a pair is stored; without one the two presses below would
    // leave m_iHintNum at 2.
    ASSERT_TRUE(supporter().AvaiableObj[0] && supporter().AvaiableObj[1]) << "the board offers a move";
    click("BtnHint");
    click("BtnHint");
    ASSERT_EQ(supporter().m_iHintNum, 0);
    click("BtnHint");
  }
  // Page 1 offers the video, page 2 says there is none; 0 when the panel is closed.
  int pageShown() {
    Supporter& s = supporter();
    if (!on(s.objMenuAskHint)) return 0;
    bool page1 = on(s.objTxContain1) && on(s.objBtnNoThank1) && on(s.objBtnYes1);
    bool page2 = on(s.objTxContain2) && on(s.objBtnOk2);
    EXPECT_NE(page1, page2) << "one page at a time";
    // -1 stands for an open panel on which neither page is whole. Both pages at once are returned
    // as 1, but the check above has failed by then.
    return page1 ? 1 : page2 ? 2 : -1;
  }
  // The fallback equals no number, so a missing text fails the comparison instead of dereferencing
  // null.
  std::string hintText() { return supporter().txHint ? supporter().txHint->text : "(none)"; }
};

TEST_F(HintOfferTest, APressBeforeAnyMoveIsStoredKeepsBothHints) {
  loadPlay(1, 2);
  // No frame has run since the scene was loaded, so the search for a move has not filled
  // AvaiableObj yet.
  ASSERT_FALSE(supporter().AvaiableObj[0]) << "nothing searched yet";
  click("BtnHint");
  EXPECT_EQ(supporter().m_iHintNum, 2);
  frame();
  EXPECT_EQ(hintText(), "2");
  EXPECT_EQ(pageShown(), 0);
}

TEST_F(HintOfferTest, TwoPressesUseTwoHintsOnTheSamePair) {
  loadPlay(1, 2);
  ASSERT_TRUE(openPlay());
  EXPECT_EQ(hintText(), "2");
  Supporter& s = supporter();
  auto pair = s.AvaiableObj;
  ASSERT_TRUE(pair[0] && pair[1]);
  click("BtnHint");
  EXPECT_EQ(hintText(), "1");
  click("BtnHint");
  EXPECT_EQ(s.m_iHintNum, 0);
  EXPECT_EQ(hintText(), "0");
  // No jewel has been moved between the presses, so the stored move still stands and the second
  // hint is spent on it as well.
  EXPECT_TRUE(s.AvaiableObj[0] == pair[0] && s.AvaiableObj[1] == pair[1]);
  EXPECT_TRUE(hinting(pair[0]) && hinting(pair[1]));
  EXPECT_EQ(pageShown(), 0);
}

TEST_F(HintOfferTest, AQuickTapOnTheHintControlShowsTheHint) {
  loadPlay(1, 2);
  ASSERT_TRUE(openPlay());
  Supporter& s = supporter();
  auto pair = s.AvaiableObj;
  ASSERT_TRUE(pair[0] && pair[1]);
  eng::SceneObject* button = world.find("BtnHint");
  ASSERT_NE(button, nullptr);
  eng::Vec3 at = button->position();
  // The button's position is in canvas coordinates while the input takes screen coordinates, so it
  // is converted for the fixture's screen size.
  eng::Vec2 screen = eng::CanvasFit::forScreen(world.screenSize()).toScreen({at.x, at.y});
  // Both events come before the frame, so a control that looked only at whether the pointer is
  // down now would miss the tap.
  input.press(screen);  // down and up within one frame
  input.release(screen);
  frame();
  EXPECT_EQ(s.m_iHintNum, 1);
  EXPECT_TRUE(hinting(pair[0]) && hinting(pair[1])) << "the board does not take the button's press";
}

struct VideoCase {
  const char* name;
  const char* adsFail;         // before the scene: "secondary" leaves the network without a video
  const char* forcedResult;    // "ads_secondary_result"
  bool watchToTheEnd;          // otherwise closed at once
  int hintsAfter;
  int pageAfter;
};

// Each case starts from 0 hints. A finished video adds 10 and closes the panel (0 + 10 = 10, page
// 0); the other outcomes leave 0 hints and turn the offer to page 2.
TEST_F(HintOfferTest, TheOfferAnswersEachVideoOutcome) {
  const VideoCase cases[] = {
      {"finished", "none", "finished", true, 10, 0},
      {"skipped", "none", "finished", false, 0, 2},
      {"failed", "none", "failed", true, 0, 2},
      {"not ready", "secondary", "finished", true, 0, 2},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::settings().set("ads_fail", c.adsFail);
    eng::settings().set("ads_secondary_result", c.forcedResult);
    openWithoutHints();
    ASSERT_EQ(pageShown(), 1) << "no hint left: the offer opens on page 1";
    click("objBtnYes1");
    // In the "not ready" case no overlay opens, so this block is passed over and watchToTheEnd has
    // no effect.
    if (overlayShown("RewardedVideo")) {
      // Lets the video run to its end. Closed earlier, it counts as skipped even though the forced
      // result is "finished".
      if (c.watchToTheEnd) seconds(1.1f);
      EXPECT_TRUE(closeOverlay("RewardedVideo"));
    }
    frames(2);
    EXPECT_EQ(supporter().m_iHintNum, c.hintsAfter);
    EXPECT_EQ(hintText(), std::to_string(c.hintsAfter));
    EXPECT_EQ(pageShown(), c.pageAfter);
    if (c.pageAfter == 2) {
      click("objBtnOk2");
      EXPECT_EQ(pageShown(), 0) << "OK closes it";
    }
  }
  // The settings are shared by the whole process, so both go back to the values of the plain case.
  eng::settings().set("ads_fail", "none");
  eng::settings().set("ads_secondary_result", "finished");
}

// The video holds the board on its own: the back key while it plays leaves the offer behind it, and the clock
// waits for the video and then for the offer.
TEST_F(HintOfferTest, TheBoardWaitsThroughTheVideoAndTheBackKeyLeavesTheOfferBehindIt) {
  // A skipped video gives no hints and leaves the offer open on page 2, which lets the later steps
  // check the clock under the offer too.
  eng::settings().set("ads_secondary_result", "skipped");
  openWithoutHints();
  click("objBtnYes1");
  ASSERT_TRUE(overlayShown("RewardedVideo"));
  // GameTime counts down, so a smaller value at the end of the test means that it is running
  // again.
  float clock = timer().GameTime;
  input.keyPress(eng::Key::Back);
  frames(20);
  EXPECT_EQ(pageShown(), 1) << "the back key does not reach the offer under the video";
  EXPECT_FLOAT_EQ(timer().GameTime, clock) << "no time runs under the video";
  EXPECT_TRUE(closeOverlay("RewardedVideo"));
  frames(20);
  EXPECT_EQ(pageShown(), 2) << "skipped: no video watched";
  EXPECT_FLOAT_EQ(timer().GameTime, clock) << "nor under the offer";
  click("objBtnOk2");
  frames(20);
  EXPECT_LT(timer().GameTime, clock) << "the clock runs again once the offer is closed";
  eng::settings().set("ads_secondary_result", "finished");
}

TEST_F(HintOfferTest, ANewPlaySceneStartsWithTwoAndOnlyItAnswersTheVideo) {
  openWithoutHints();
  click("objBtnNoThank1");
  EXPECT_EQ(pageShown(), 0);
  loadPlay(1, 2);
  frame();
  EXPECT_EQ(supporter().m_iHintNum, 2);
  EXPECT_EQ(hintText(), "2");
  // Raised directly, so no video has to play. The new component adds 10 to its two: 12, where 22
  // would mean that it had heard the event twice.
  GameConfig::OnSecondaryAdsFinished.raise();
  EXPECT_EQ(supporter().m_iHintNum, 12) << "the old scene's component is gone; the new one answers once";
}

TEST_F(HintOfferTest, ADisabledComponentHearsNoVideo) {
  loadPlay(1, 2);
  frame();
  // A disabled component misses the event for good: the first raise leaves 2 and is not made up
  // for later, so after enabling, the second raise gives 2 + 10 = 12 and not 22.
  supporter().setEnabled(false);
  GameConfig::OnSecondaryAdsFinished.raise();
  EXPECT_EQ(supporter().m_iHintNum, 2);
  supporter().setEnabled(true);
  GameConfig::OnSecondaryAdsFinished.raise();
  EXPECT_EQ(supporter().m_iHintNum, 12);
}

}  // namespace
}  // namespace adsflow
