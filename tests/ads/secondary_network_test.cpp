// The second network: placements become ready after the delay, a show reports Finished, Skipped or
// Failed from the frame loop as the player and the settings decide, and the placement loads again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/secondary_network.h"
#include "tests/ads/ads_fixture.h"

using namespace eng;
using namespace eng::ads;
using namespace ads_test;

namespace {

class SecondaryTest : public AdsWorld {
 protected:
  // Sets the video length that the 2.1 s and 0.5 s waits below are measured against.
  SecondaryTest() { settings().set("ads_video_seconds", "2"); }
  // Initializes and then waits, so that placements which can fill are ready on return. Settings
  // that should affect loading must be set before this call.
  void startNetwork() {
    SecondaryNetwork::initialize("local-secondary", true);
    runSeconds(0.6f);
  }
  void show() {
    // Results are appended, so a callback that came twice would show up as a second element. Tests
    // that loop over cases clear the vector first.
    SecondaryNetwork::show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
  }
  std::vector<ShowResult> results;
};

TEST_F(SecondaryTest, ResultFollowsThePlayerAndTheSettings) {
  enum class Player { WatchesToTheEnd, ClosesEarly };
  struct Case {
    const char* name;
    const char* resultSetting;
    Player player;
    ShowResult expected;
  };
  // Finished needs both a full watch and the "finished" setting: closing early gives Skipped under
  // that setting, and "skipped" wins even over a full watch.
  const std::vector<Case> cases = {
      {"watched", "finished", Player::WatchesToTheEnd, ShowResult::Finished},
      {"closed early", "finished", Player::ClosesEarly, ShowResult::Skipped},
      {"forced skip", "skipped", Player::WatchesToTheEnd, ShowResult::Skipped},
      {"forced skip, early", "skipped", Player::ClosesEarly, ShowResult::Skipped},
  };
  ASSERT_TRUE(SecondaryNetwork::isSupported());
  startNetwork();
  world.setTimeScale(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().set("ads_secondary_result", c.resultSetting);
    results.clear();
    ASSERT_TRUE(SecondaryNetwork::isReady("rewardedVideo"));
    show();
    EXPECT_FALSE(SecondaryNetwork::isReady("rewardedVideo"));
    EXPECT_FALSE(gameTakesPress());
    // The video lasts 2 s, so 2.1 s passes its end and 0.5 s stops a quarter of the way in. Even
    // after a full watch the result waits for the close button.
    runSeconds(c.player == Player::WatchesToTheEnd ? 2.1f : 0.5f);
    EXPECT_TRUE(results.empty()) << "a result before the video closed";
    ASSERT_TRUE(tapElement("Close"));
    EXPECT_EQ(results, (std::vector<ShowResult>{c.expected}));
    EXPECT_FALSE(shown("RewardedVideo"));
    // Without this wait the next case would stop at its isReady check, because the show has used
    // up the loaded video.
    runSeconds(0.6f);  // the placement loads its next video
  }
  EXPECT_TRUE(SecondaryNetwork::isReady());
}

TEST_F(SecondaryTest, ShowThatCannotHappenFailsFromTheNextFrame) {
  struct Case {
    const char* name;
    const char* fill;
    const char* fail;
    const char* result;
  };
  // Only the first row fails through the result setting, with filling left possible. The others
  // ask for "finished", so their failure has to come from the fill or from a refusing network.
  const std::vector<Case> cases = {
      {"forced failure", "1", "none", "failed"},
      {"no fill", "0", "none", "finished"},
      {"network refuses", "1", "secondary", "finished"},
      {"every network refuses", "1", "all", "finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().set("ads_fill", c.fill);
    settings().set("ads_fail", c.fail);
    settings().set("ads_secondary_result", c.result);
    results.clear();
    startNetwork();
    show();
    EXPECT_TRUE(results.empty()) << "answered inside show()";
    frame();
    // One frame is enough for the answer, and comparing the whole vector also rules out a second
    // callback.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
    EXPECT_FALSE(shown("RewardedVideo"));
    EXPECT_TRUE(gameTakesPress());
  }
}

TEST_F(SecondaryTest, PlacementsLoadAfterTheDelayAndOnFirstAsk) {
  settings().set("ads_load_delay", "1");
  SecondaryNetwork::initialize("local-secondary", false);
  EXPECT_TRUE(SecondaryNetwork::isInitialized());
  // The checks stand on both sides of the 1 s delay, at 0.8 s and 1.1 s.
  runSeconds(0.8f);
  EXPECT_FALSE(SecondaryNetwork::isReady("video"));
  runSeconds(0.3f);
  EXPECT_TRUE(SecondaryNetwork::isReady("video"));
  EXPECT_TRUE(SecondaryNetwork::isReady("rewardedVideo"));

  EXPECT_FALSE(SecondaryNetwork::isReady("bonusRound"));  // unknown until asked: loads now
  // The delay for this placement counts from the isReady call above, not from initialize, so a
  // full wait is needed again.
  runSeconds(1.1f);
  EXPECT_TRUE(SecondaryNetwork::isReady("bonusRound"));
}

TEST_F(SecondaryTest, UnfilledPlacementAsksAgainLater) {
  settings().set("ads_fill", "0");
  startNetwork();
  EXPECT_FALSE(SecondaryNetwork::isReady());
  settings().set("ads_fill", "1");
  // Filling is possible again from here, yet 5 s later the placement is still not ready: neither
  // the changed setting nor the isReady call above starts a load at once. After 6 s more it must
  // be, so the repeat request and its load fall within those 11 s.
  runSeconds(5);
  EXPECT_FALSE(SecondaryNetwork::isReady());
  runSeconds(6);
  EXPECT_TRUE(SecondaryNetwork::isReady());
}

}  // namespace
