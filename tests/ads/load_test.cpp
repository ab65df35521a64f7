// Loading on the first network: fill, forced failures and the delay decide whether loaded or
// failed-to-load comes, and when; answers come from the frame loop, in real time; identifiers stay out
// of the log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/banner.h"
#include "engine/ads/interstitial.h"
#include "engine/ads/reward_based_video.h"
#include "engine/log.h"
#include "tests/ads/ads_fixture.h"

using namespace eng;
using namespace eng::ads;
using namespace ads_test;

namespace {

// One ad of each kind behind the same questions.
struct Loader {
  const char* kind;  // the word "ads_fail" uses
  std::function<void()> load;
  std::function<bool()> isLoaded;
  int loaded = 0;
  std::vector<std::string> failures;
  // These tokens hold the handlers from watch(). The video is one shared instance that outlives
  // the fixture, so its handlers must end when the Loader goes, or they would write into a dead
  // one.
  std::vector<Subscription> subscriptions;

  // Both handlers capture this, so a Loader must stay at its address once watched. A second call
  // on the same ad would count each answer twice.
  template <class Ad>
  void watch(Ad& ad) {
    subscriptions.push_back(ad.onAdLoaded.subscribe([this] { ++loaded; }));
    subscriptions.push_back(ad.onAdFailedToLoad.subscribe([this](const std::string& m) { failures.push_back(m); }));
  }
};

AdRequest request() { return AdRequest::Builder().addKeyword("game").build(); }

class LoadTest : public AdsWorld {
 protected:
  // Member initializers run before this body, so both ads already exist when watch() dereferences
  // them. The load and isLoaded lambdas look the ad up through the fixture at each call.
  LoadTest() {
    banner.kind = "banner";
    banner.load = [this] { bannerAd->load(request()); };
    banner.isLoaded = [this] { return bannerAd->isLoaded(); };
    banner.watch(*bannerAd);
    interstitial.kind = "interstitial";
    interstitial.load = [this] { interstitialAd->load(request()); };
    interstitial.isLoaded = [this] { return interstitialAd->isLoaded(); };
    interstitial.watch(*interstitialAd);
    video.kind = "video";
    video.load = [] { RewardBasedVideo::Instance().load(request(), "local-reward-video"); };
    video.isLoaded = [] { return RewardBasedVideo::Instance().isLoaded(); };
    video.watch(RewardBasedVideo::Instance());
  }
  std::vector<Loader*> loaders() { return {&banner, &interstitial, &video}; }
  // Shows and closes the video, since one show spends the load. ASSERT_TRUE needs a void function,
  // and its failure leaves only this helper, not the test that called it.
  void useUpVideo() {
    RewardBasedVideo::Instance().show();
    ASSERT_TRUE(tapElement("Close"));
    ASSERT_FALSE(shown("RewardedVideo"));
  }

  std::unique_ptr<Banner> bannerAd = std::make_unique<Banner>("local-banner", AdSize::Banner, AdPosition::Bottom);
  std::unique_ptr<Interstitial> interstitialAd = std::make_unique<Interstitial>("local-interstitial");
  Loader banner, interstitial, video;
};

TEST_F(LoadTest, FillAndForcedFailuresDecideTheAnswer) {
  struct Case {
    const char* fill;
    const char* fail;
    std::vector<std::string> failing;  // kinds that must fail
  };
  // Each row is tried on all three kinds. The "secondary" row names the other network, so nothing
  // here fails; the last row shows that "ads_fail" takes a comma-separated list in which case and
  // surrounding spaces do not matter.
  const std::vector<Case> cases = {
      {"1", "none", {}},
      {"0", "none", {"banner", "interstitial", "video"}},
      {"1", "all", {"banner", "interstitial", "video"}},
      {"1", "banner", {"banner"}},
      {"1", "interstitial", {"interstitial"}},
      {"1", "video", {"video"}},
      {"1", "secondary", {}},
      {"1", " Banner, VIDEO ", {"banner", "video"}},
  };
  for (const Case& c : cases) {
    settings().set("ads_fill", c.fill);
    settings().set("ads_fail", c.fail);
    for (Loader* l : loaders()) {
      SCOPED_TRACE(std::string("fill ") + c.fill + ", fail '" + c.fail + "', " + l->kind);
      // The same three loaders serve every row, so counts left from the row before would spoil
      // this one.
      l->loaded = 0;
      l->failures.clear();
      l->load();
      EXPECT_EQ(l->loaded + int(l->failures.size()), 0) << "answered inside load()";
      // The wait must outlast the load delay in force, which this test does not set itself.
      runSeconds(0.6f);
      // The elements are std::string, so find compares the text of kind and not its pointer.
      bool mustFail = std::find(c.failing.begin(), c.failing.end(), l->kind) != c.failing.end();
      EXPECT_EQ(l->loaded, mustFail ? 0 : 1);
      // Fatal on purpose: failures[0] is read below and must exist when a failure is due.
      ASSERT_EQ(l->failures.size(), mustFail ? 1u : 0u);
      if (mustFail) {
        EXPECT_FALSE(l->failures[0].empty());
        // Only the no-fill message has a fixed text; a forced failure just has to say something.
        if (std::string(c.fill) == "0") {
          EXPECT_EQ(l->failures[0], "No fill");
        }
      }
      EXPECT_EQ(l->isLoaded(), !mustFail);
      if (l == &video && video.isLoaded()) useUpVideo();  // the shared video keeps a loaded ad otherwise
    }
  }
}

TEST_F(LoadTest, AnswerComesAfterTheDelayInRealTimeEvenWhenTheGameIsPaused) {
  settings().set("ads_load_delay", "1.5");
  world.setTimeScale(0);
  for (Loader* l : loaders()) {
    SCOPED_TRACE(l->kind);
    l->load();
    // The two waits bracket the 1.5 s delay: nothing at 1.4 s, the answer by 1.6 s. With the time
    // scale at 0 a delay counted in game time would never run out, so an answer proves real time
    // is used.
    runSeconds(1.4f);
    EXPECT_EQ(l->loaded, 0);
    EXPECT_FALSE(l->isLoaded());
    runSeconds(0.2f);
    EXPECT_EQ(l->loaded, 1);
    EXPECT_TRUE(l->isLoaded());
  }
}

TEST_F(LoadTest, ZeroDelayStillAnswersFromTheNextFrame) {
  settings().set("ads_load_delay", "0");
  for (Loader* l : loaders()) {
    SCOPED_TRACE(l->kind);
    l->load();
    EXPECT_EQ(l->loaded, 0);
    frame();
    EXPECT_EQ(l->loaded, 1);
  }
}

TEST_F(LoadTest, ALaterLoadReplacesTheOneOnItsWay) {
  settings().set("ads_load_delay", "1");
  settings().set("ads_fill", "0");
  interstitial.load();
  // The first answer would be due at 1.0 s, the second load starts at 0.5 s and is due at 1.5 s.
  // The test ends at about 1.7 s, past both, so a failure from the first load would have been
  // recorded by then.
  runSeconds(0.5f);
  settings().set("ads_fill", "1");
  interstitial.load();  // the first answer (a failure) no longer counts
  runSeconds(1.2f);
  EXPECT_TRUE(interstitial.failures.empty());
  EXPECT_EQ(interstitial.loaded, 1);
  EXPECT_TRUE(interstitial.isLoaded());
}

TEST_F(LoadTest, PartialFillGivesBothAnswers) {
  settings().set("ads_load_delay", "0");
  settings().set("ads_fill", "0.5");
  // With no delay each load is answered in the frame after it, so 200 rounds must give exactly 200
  // answers, even when an ad from an earlier round is still loaded. At a fill of 0.5 about 100 of
  // each are expected; for independent draws the spread is about 7, so the bound of 40 leaves room
  // for chance.
  for (int i = 0; i < 200; ++i) {
    interstitial.load();
    frame();
  }
  EXPECT_EQ(interstitial.loaded + int(interstitial.failures.size()), 200);
  EXPECT_GT(interstitial.loaded, 40);
  EXPECT_GT(int(interstitial.failures.size()), 40);
}

TEST_F(LoadTest, MissingUnitIdFails) {
  // A separate object is needed because the unit id is given at construction and the fixture's own
  // ads have one.
  Interstitial unnamed("");
  std::vector<std::string> failures;
  Subscription s = unnamed.onAdFailedToLoad.subscribe([&](const std::string& m) { failures.push_back(m); });
  unnamed.load(request());
  runSeconds(0.6f);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("unit id"), std::string::npos);
}

TEST_F(LoadTest, IdentifiersNeverAppearInFullInTheLog) {
  const std::string device = "0123456789abcdef0123456789abcdef";
  const std::string bannerId = "unit-banner-7f3a9c", interstitialId = "unit-interstitial-44d1",
                    videoId = "unit-video-9e2b";
  settings().set("ads_test_device_id", device);
  settings().set("ads_fill", "0");  // failures log their message too
  // Capturing starts before the ads are built, so lines logged by their constructors are searched
  // too.
  LogCapture log;
  AdRequest withDevice = AdRequest::Builder().addTestDevice(device).build();
  EXPECT_TRUE(withDevice.isTestRequest());
  Banner b(bannerId, AdSize::SmartBanner, AdPosition::Top);
  Interstitial i(interstitialId);
  b.load(withDevice);
  i.load(withDevice);
  RewardBasedVideo::Instance().load(withDevice, videoId);
  runSeconds(0.6f);
  // The second round succeeds where the first failed, so the log covers both answers, and the show
  // below adds its own lines.
  settings().set("ads_fill", "1");
  b.load(withDevice);
  i.load(withDevice);
  RewardBasedVideo::Instance().load(withDevice, videoId);
  runSeconds(0.6f);
  i.show();
  // With no lines at all the loop below would pass without checking anything.
  ASSERT_FALSE(log.lines().empty());
  for (const std::string& line : log.lines())
    for (const std::string& id : {device, bannerId, interstitialId, videoId})
      EXPECT_EQ(line.find(id), std::string::npos) << line;
}

}  // namespace
