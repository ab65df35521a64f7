// The banner's visibility around its loads and failures, the request every ad is asked with, and the first
// network's rewarded video: its retries, and its reward outside the play scene.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_request.h"
#include "engine/ads/banner.h"
#include "engine/ads/reward_based_video.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/GameConfig.h"
#include "tests/ads_flow/ads_flow_fixture.h"

namespace adsflow {
namespace {

class BannerTest : public AdsFlowTest {
 protected:
  eng::ads::Banner* banner() { return config().m_pBannerAd.get(); }
  bool bannerOnScreen() { return banner() && banner()->isShown(); }
  // Counted over the whole log of the test, so a test with several rounds compares with a count
  // taken earlier.
  int bannerRequests() const { return log.count("Ads: banner local-… requested"); }
};

TEST_F(BannerTest, TheStartBannerLoadsHiddenUntilTheFirstShow) {
  startConfigOnly();
  ASSERT_NE(banner(), nullptr);
  seconds(0.6f);
  ASSERT_TRUE(banner()->isLoaded());
  EXPECT_TRUE(log.contains("OnAdLoaded event received."));
  EXPECT_FALSE(bannerOnScreen());
  // Waits well past the load, so that a banner showing itself late would be caught too.
  seconds(3.f);
  EXPECT_FALSE(bannerOnScreen());

  config().ShowBanner(true);
  EXPECT_TRUE(bannerOnScreen());
  EXPECT_EQ(banner()->size(), eng::ads::AdSize::SmartBanner);
  EXPECT_EQ(banner()->position(), eng::ads::AdPosition::Bottom);
  EXPECT_LT(banner()->view()->localPosition.y, 0.f) << "at the bottom of the screen";
  config().ShowBanner(false);
  EXPECT_FALSE(bannerOnScreen());
  EXPECT_EQ(bannerRequests(), 1) << "showing and hiding never asks again";
}

TEST_F(BannerTest, TheHomeScreenLeavesItHiddenAndThePlaySceneShowsIt) {
  loadHome();
  seconds(0.6f);
  ASSERT_TRUE(banner() && banner()->isLoaded());
  EXPECT_FALSE(bannerOnScreen());
  loadPlay(1, 5);
  frame();
  EXPECT_TRUE(bannerOnScreen());
  // Still one request after the scene change: the play scene shows the banner that was loaded at
  // home instead of asking for its own.
  EXPECT_EQ(bannerRequests(), 1);
}

// Covers both ways in which m_pBannerAd can be null when a hide arrives: the start banner has
// failed and been dropped, or the component has not run its first frame. Either way the hide asks
// for a banner, which loads hidden and appears on the next ShowBanner(true).
TEST_F(BannerTest, HidingBeforeAnyBannerAsksForOneThatLoadsHidden) {
  struct Case {
    const char* name;
    bool failFirst;  // the start banner fails to load and is forgotten
  };
  for (Case c : {Case{"the start banner failed", true}, Case{"before the start banner", false}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a world and a GameConfig of its own, stepped directly.
    eng::World run;
    auto& ads = run.createObject("GameConfig").addComponent<GameConfig>();
    int requests = bannerRequests();
    if (c.failFirst) {
      eng::settings().set("ads_fail", "banner");
      run.step(kFrame, input);  // starts: asks for its banner
      for (int i = 0; i < 40; ++i) run.step(kFrame, input);
      EXPECT_TRUE(log.contains("Bannerview Failed to load: Internal error: the network refused the request"));
      EXPECT_EQ(ads.m_pBannerAd, nullptr);
      eng::settings().set("ads_fail", "none");
      // The failed start banner was a request as well, so the count is taken again; the check
      // below then sees just the one made by ShowBanner(false).
      requests = bannerRequests();
    }
    ads.ShowBanner(false);
    ASSERT_NE(ads.m_pBannerAd, nullptr);
    EXPECT_EQ(bannerRequests(), requests + 1);
    // In the second case these are the component's first steps, so its start comes after a banner
    // has already been asked for.
    for (int i = 0; i < 40; ++i) run.step(kFrame, input);
    eng::ads::Banner* loaded = ads.m_pBannerAd.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isLoaded());
    EXPECT_FALSE(loaded->isShown());
    ads.ShowBanner(true);
    EXPECT_TRUE(loaded->isShown());
  }
}

TEST_F(BannerTest, SwitchedOffBannerIsNeverAskedFor) {
  auto& ads = world.createObject("GameConfig").addComponent<GameConfig>();
  // Cleared before the first frame, because the component asks for its banner when it starts.
  ads.m_bIsUseBannerAds = false;
  frame();
  ads.ShowBanner(true);
  seconds(0.6f);
  EXPECT_EQ(ads.m_pBannerAd, nullptr);
  EXPECT_FALSE(ads.m_bIsShowBannerOnLoad);
  EXPECT_EQ(bannerRequests(), 0);
}

TEST_F(AdsFlowTest, EveryRequestNamesTheTestDeviceAndTheGameAudience) {
  // Set before any request is built, since CreateAdRequest takes the test device from the
  // settings.
  eng::settings().set("ads_test_device_id", "0123456789ABCDEF0123456789ABCDEF");
  eng::ads::AdRequest request = GameConfig::CreateAdRequest();
  EXPECT_EQ(request.testDevices(), std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
  EXPECT_EQ(request.keywords(), std::vector<std::string>{"game"});
  EXPECT_EQ(request.gender(), eng::ads::Gender::Male);
  EXPECT_EQ(request.childDirected(), std::optional<bool>(false));
  EXPECT_EQ(request.extras(), (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
  EXPECT_TRUE(request.isTestRequest()) << "this machine is the test device";

  startConfigOnly();
  seconds(0.6f);
  config().ShowBanner(true);
  ASSERT_TRUE(config().m_pBannerAd->isShown());
  // The banner's own text shows whether the test flag survived the way from the request to the ad
  // that is displayed.
  eng::SceneObject* sponsored = config().m_pBannerAd->view()->findDescendant("Sponsored");
  ASSERT_NE(sponsored, nullptr);
  EXPECT_NE(sponsored->getComponent<eng::UiText>()->text.find("Test ad"), std::string::npos) << "served as a test ad";
  // By now the log covers the start, the loads and a shown banner; none of its lines may hold all
  // 32 characters of the id.
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("0123456789ABCDEF0123456789ABCDEF"), std::string::npos) << "an id in full: " << line;
}

class RewardVideoTest : public AdsFlowTest {
 protected:
  int videoRequests() const { return log.count("Ads: rewarded video local-… requested"); }
};

// While no video is there, each ShowRewardVideoAds call asks for one and raises CountLoadVideoAds,
// until the count stands at 5: calls 1 to 5 add one request each, call 6 adds none. Showing a
// video sets the count back to 0.
TEST_F(RewardVideoTest, RetriesStopAfterFiveUntilAVideoIsThere) {
  eng::settings().set("ads_fail", "video");
  GameConfig& ads = startConfigOnly();
  seconds(0.6f);
  ASSERT_FALSE(ads.CheckPrimary_RewardAvailable());
  const char* notAvailable = ">>>>>>>>>>>>>>>>>>>>>>>>>>>>> Video Ads is not available!!! <<<<<<<<<<<<<<<<<<<<<<<<<<<<";
  for (int call = 1; call <= 6; ++call) {
    int before = videoRequests();
    ads.ShowRewardVideoAds();
    EXPECT_EQ(videoRequests(), before + (call <= 5 ? 1 : 0)) << "call " << call;
    // Gives this request time to fail before the next call, so every call starts with no video
    // there.
    seconds(0.6f);
  }
  EXPECT_EQ(ads.CountLoadVideoAds, 5);
  // Five lines for six calls: the last call neither asks for a video nor logs that none is
  // available.
  EXPECT_EQ(log.count(notAvailable), 5);
  EXPECT_FALSE(overlayShown("RewardedVideo"));

  // A video that arrives by another load is shown, and the count starts again.
  eng::settings().set("ads_fail", "none");
  // The used-up count holds back ShowRewardVideoAds but not a direct request, which is how a video
  // can still arrive.
  ads.RequestRewardBasedVideo();
  seconds(0.6f);
  ASSERT_TRUE(ads.CheckPrimary_RewardAvailable());
  ads.ShowRewardVideoAds();
  EXPECT_TRUE(overlayShown("RewardedVideo"));
  EXPECT_EQ(ads.CountLoadVideoAds, 0);
}

TEST_F(RewardVideoTest, ARewardOutsideThePlaySceneIsDropped) {
  loadHome();
  seconds(0.6f);
  ASSERT_TRUE(config().CheckPrimary_RewardAvailable());
  config().ShowRewardVideoAds();
  ASSERT_TRUE(overlayShown("RewardedVideo"));
  // Long enough for the reward to be given while the overlay is still open. The two log lines
  // below mark how far its handling gets: at home the first is written and the second is not.
  seconds(1.1f);
  EXPECT_EQ(log.count("Find Gamecontroller 1"), 1);
  EXPECT_EQ(log.count("Find Gamecontroller 2"), 0);
  EXPECT_TRUE(closeOverlay("RewardedVideo"));
  EXPECT_FALSE(overlayShown("RewardedVideo"));
}

}  // namespace
}  // namespace adsflow
