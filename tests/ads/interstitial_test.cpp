// The interstitial: show opens a full-screen page (opening from the frame loop), the page blocks the game
// until its close button, one show per load, and the page's events outlive the dropped object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/interstitial.h"
#include "engine/ads/reward_based_video.h"
#include "tests/ads/ads_fixture.h"

using namespace eng;
using namespace eng::ads;
using namespace ads_test;

namespace {

class Counter : public Component {
 public:
  int opened = 0, closed = 0;
  void onOpening() { ++opened; }
  void onClosed() { ++closed; }
};

class InterstitialTest : public AdsWorld {
 protected:
  InterstitialTest() {
    counter = &world.createObject("Listener").addComponent<Counter>();
    counter->object().dontDestroyOnLoad();
    ad->onAdOpening.subscribe(*counter, &Counter::onOpening);
    ad->onAdClosed.subscribe(*counter, &Counter::onClosed);
  }
  void loadAd() {
    ad->load(AdRequest::Builder().build());
    runSeconds(0.6f);
    ASSERT_TRUE(ad->isLoaded());
  }
  std::unique_ptr<Interstitial> ad = std::make_unique<Interstitial>("local-interstitial");
  Counter* counter = nullptr;
};

TEST_F(InterstitialTest, ShowCoversTheGameUntilClosed) {
  loadAd();
  EXPECT_TRUE(gameTakesPress());
  world.setTimeScale(0);  // the game pauses for ads; the page works all the same
  ad->show();
  EXPECT_EQ(counter->opened, 0) << "opening came from inside show()";
  EXPECT_TRUE(shown("Interstitial"));
  EXPECT_FALSE(ad->isLoaded());  // one show per load
  frame();
  EXPECT_EQ(counter->opened, 1);

  EXPECT_FALSE(gameTakesPress());
  tap({20, 20});    // corners too
  tap({460, 780});
  EXPECT_EQ(surface->presses, 1);
  EXPECT_EQ(counter->closed, 0);

  ASSERT_TRUE(tapElement("Close"));
  EXPECT_EQ(counter->closed, 1);
  EXPECT_FALSE(shown("Interstitial"));
  EXPECT_TRUE(gameTakesPress());
  EXPECT_EQ(counter->opened, 1);
}

TEST_F(InterstitialTest, PageKeepsItsListenersWhenTheObjectIsDroppedAtOnce) {
  // The game shows an interstitial and at once asks for the next, dropping the one on screen.
  loadAd();
  ad->show();
  ad = std::make_unique<Interstitial>("local-interstitial");
  ad->load(AdRequest::Builder().build());
  frame();
  EXPECT_EQ(counter->opened, 1);
  ASSERT_TRUE(tapElement("Close"));
  EXPECT_EQ(counter->closed, 1);
  runSeconds(0.6f);
  EXPECT_TRUE(ad->isLoaded());  // the next one is ready
}

TEST_F(InterstitialTest, ShowWithoutALoadedAdShowsNothing) {
  ad->show();  // never loaded
  loadAd();
  ad->show();
  ASSERT_TRUE(tapElement("Close"));
  ad->show();  // used up
  frame();
  EXPECT_FALSE(shown("Interstitial"));
  EXPECT_EQ(counter->opened, 1);

  ad->load(AdRequest::Builder().build());
  runSeconds(0.6f);
  ad->destroy();
  ad->show();
  frame();
  EXPECT_FALSE(shown("Interstitial"));
  EXPECT_EQ(counter->opened, 1);
}

TEST_F(InterstitialTest, OneFullScreenAdAtATime) {
  loadAd();
  RewardBasedVideo& video = RewardBasedVideo::Instance();
  video.load(AdRequest::Builder().build(), "local-reward-video");
  runSeconds(0.6f);
  ASSERT_TRUE(video.isLoaded());
  video.show();
  ad->show();  // refused while the video is up, and still loaded for later
  frame();
  EXPECT_FALSE(shown("Interstitial"));
  EXPECT_TRUE(ad->isLoaded());
  ASSERT_TRUE(tapElement("Close"));
  ad->show();
  EXPECT_TRUE(shown("Interstitial"));
}

TEST_F(InterstitialTest, SubscriberDestroyedBeforeTheEventIsNotCalled) {
  // Counts into the test's own variables, so that a call after death would show.
  class Tally : public Component {
   public:
    int* sink = nullptr;
    void onEvent() { ++*sink; }
  };
  int deadCalls = 0, liveCalls = 0;
  auto& doomed = world.createObject("Doomed").addComponent<Tally>();
  doomed.sink = &deadCalls;
  auto& alive = world.createObject("Alive").addComponent<Tally>();
  alive.sink = &liveCalls;
  for (Tally* t : {&doomed, &alive}) {
    ad->onAdOpening.subscribe(*t, &Tally::onEvent);
    ad->onAdClosed.subscribe(*t, &Tally::onEvent);
  }
  loadAd();
  ad->show();
  world.destroy(doomed.object());
  frames(2);  // opening comes, and the doomed listener is freed
  ASSERT_TRUE(tapElement("Close"));
  EXPECT_EQ(liveCalls, 2);
  EXPECT_EQ(deadCalls, 0);
}

}  // namespace
