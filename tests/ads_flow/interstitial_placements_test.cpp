// Interstitials at their placements: which requests show an ad with each limit, the home screen's one chance
// per run, the placements that never and always show, and interstitials switched off.
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/ui_system.h"
#include "services/GameConfig.h"
#include "tests/ads_flow/ads_flow_fixture.h"

namespace adsflow {
namespace {

constexpr const char* kPage = "Interstitial";

class PlacementTest : public AdsFlowTest {
 protected:
  // The base constructor has already reset the ad settings by now, so this value is the one that
  // stands.
  PlacementTest() { eng::settings().set("ads_load_delay", "0"); }  // the next ad is there one frame later

  // Makes `count` requests at the placement; the numbers (from 1) of those that put a page on screen. Each page
  // is closed and the next ad given time to load before the next request.
  std::vector<int> requestsThatShow(ShowAdsMenu placement, int count) {
    std::vector<int> shownAt;
    for (int i = 1; i <= count; ++i) {
      config().ShowInterstitialAds(placement);
      if (overlayShown(kPage)) {
        shownAt.push_back(i);
        EXPECT_TRUE(closeOverlay(kPage));
      }
      // closeOverlay runs a frame too, so a shown page is followed by three frames and a request
      // without a page by two; either is enough for the next ad to load.
      frames(2);
    }
    return shownAt;
  }
};

// The limit and the counter are member pointers, so one loop can drive the separate fields of each
// placement.
struct LimitCase {
  const char* name;
  ShowAdsMenu placement;
  int GameConfig::*limit;
  int GameConfig::*counter;
  int limitValue;
  int requests;
  std::vector<int> shownAt;
};

// A counter starts at 1, goes up with each request and returns to 1 when a request at the limit
// shows the page. With limit 3 it runs 1, 2, 3, and the third request shows; ten requests
// therefore show at 3, 6 and 9 and leave it at 10 % 3 + 1 = 2.
TEST_F(PlacementTest, EachPlacementShowsOnEveryLimitThRequest) {
  const LimitCase cases[] = {
      {"Win every time", ShowAdsMenu::Win, &GameConfig::m_nMaxCountMenuWin, &GameConfig::m_nCountMenuWin, 1, 4,
       {1, 2, 3, 4}},
      {"Win every third", ShowAdsMenu::Win, &GameConfig::m_nMaxCountMenuWin, &GameConfig::m_nCountMenuWin, 3, 10,
       {3, 6, 9}},
      {"Win off", ShowAdsMenu::Win, &GameConfig::m_nMaxCountMenuWin, &GameConfig::m_nCountMenuWin, 0, 5, {}},
      {"Lose every third", ShowAdsMenu::Lose, &GameConfig::m_nMaxCountMenuLose, &GameConfig::m_nCountMenuLose, 3, 7,
       {3, 6}},
      {"UpLevel every other", ShowAdsMenu::UpLevel, &GameConfig::m_nMaxCountMenuUpLevel,
       &GameConfig::m_nCountMenuUpLevel, 2, 5, {2, 4}},
      {"Map every third", ShowAdsMenu::Map, &GameConfig::m_nMaxCountMenuMap, &GameConfig::m_nCountMenuMap, 3, 6,
       {3, 6}},
      {"Gameplay off", ShowAdsMenu::Gameplay, &GameConfig::m_nMaxCountMenuGameplay,
       &GameConfig::m_nCountMenuGameplay, 0, 3, {}},
      {"Pause every time", ShowAdsMenu::Pause, &GameConfig::m_nMaxCountPause, &GameConfig::m_nCountMenuPause, 1, 2,
       {1, 2}},
  };
  GameConfig& ads = startConfigOnly();
  frame();  // the first interstitial has loaded
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ads.*c.limit = c.limitValue;
    // Several cases share the Win fields, so the counter is put back to 1 to keep what one case
    // leaves from shifting the next.
    ads.*c.counter = 1;
    EXPECT_EQ(requestsThatShow(c.placement, c.requests), c.shownAt);
    // Testing for 0 first also keeps a limit of 0 out of the modulo.
    int counterAfter = c.limitValue == 0 ? 1 : c.requests % c.limitValue + 1;  // off: it does not count
    EXPECT_EQ(ads.*c.counter, counterAfter);
  }
}

struct HomeCase {
  const char* name;
  int limit;
  bool loadedAtItsChance;
  int requests;
  std::vector<int> shownAt;
  bool chanceLeft;  // bIsShowedAdsMainMenu afterwards
};

// The chance falls on the visit that reaches the limit and is used up there, with or without an
// ad. bIsShowedAdsMainMenu is true while the chance is left and false afterwards. With limit 3 and
// seven requests only the third shows; the sixth is no second turn, as it would be at the other
// placements.
TEST_F(PlacementTest, TheHomeScreenHasOneChancePerRun) {
  const HomeCase cases[] = {
      {"first visit shows", 1, true, 4, {1}, false},
      {"first visit without an ad uses the chance all the same", 1, false, 4, {}, false},
      {"third visit shows, and only that one", 3, true, 7, {3}, false},
      {"switched off", 0, true, 4, {}, true},
  };
  for (const HomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::World run;  // each case is a run of its own
    // The fixture installed the UI system in its own world, so this one needs an installation too.
    eng::UiSystem::install(run);
    auto& ads = run.createObject("GameConfig").addComponent<GameConfig>();
    ads.m_nMaxCountMenuHome = c.limit;
    // Set before the first step, in which the component starts and asks for its interstitial, so
    // that this very request fails.
    if (!c.loadedAtItsChance) eng::settings().set("ads_fail", "interstitial");
    run.step(kFrame, input);
    run.step(kFrame, input);
    const int notLoadedBefore = log.count("=> Interstitial is not load!");
    std::vector<int> shownAt;
    for (int i = 1; i <= c.requests; ++i) {
      int notLoaded = log.count("=> Interstitial is not load!");
      ads.ShowInterstitialAds(ShowAdsMenu::MainMenu);
      // overlayShown and closeOverlay search the fixture's world, so the page is looked up and
      // closed directly in this one.
      if (eng::SceneObject* page = run.find(kPage)) {
        shownAt.push_back(i);
        page->findDescendant("Close")->getComponent<eng::UiButton>()->click();
      }
      // The network recovers as soon as the chance has been missed. Later requests could then find
      // an ad, so their showing nothing proves that the chance is used up.
      if (log.count("=> Interstitial is not load!") > notLoaded) eng::settings().set("ads_fail", "none");
      run.step(kFrame, input);
      run.step(kFrame, input);
    }
    EXPECT_EQ(shownAt, c.shownAt);
    EXPECT_EQ(ads.bIsShowedAdsMainMenu, c.chanceLeft);
    if (!c.loadedAtItsChance) {
      // Exactly one more line: once the chance is gone, requests stop before they look for a
      // loaded ad. The difference is taken because the log runs on across the cases.
      EXPECT_EQ(log.count("=> Interstitial is not load!"), notLoadedBefore + 1);
    }
    eng::settings().set("ads_fail", "none");
  }
}

TEST_F(PlacementTest, SwitchedOffInterstitialsNeitherCountNorShow) {
  auto& ads = world.createObject("GameConfig").addComponent<GameConfig>();
  // Cleared before the first frame, because the component asks for its first interstitial when it
  // starts.
  ads.m_bIsUseInterstitialAds = false;
  frames(3);
  for (ShowAdsMenu placement : {ShowAdsMenu::MainMenu, ShowAdsMenu::Map, ShowAdsMenu::WorldSelect,
                                ShowAdsMenu::Gameplay, ShowAdsMenu::Win, ShowAdsMenu::Lose, ShowAdsMenu::UpLevel,
                                ShowAdsMenu::Pause, ShowAdsMenu::FreeCoin})
    for (int i = 0; i < 3; ++i) {
      ads.ShowInterstitialAds(placement);
      EXPECT_FALSE(overlayShown(kPage)) << showAdsMenuName(placement);
    }
  // WorldSelect and FreeCoin have no counter in this list; for them the absent page and the empty
  // log are the whole check.
  for (int GameConfig::*counter : {&GameConfig::m_nCountMenuHome, &GameConfig::m_nCountMenuMap,
                                   &GameConfig::m_nCountMenuGameplay, &GameConfig::m_nCountMenuWin,
                                   &GameConfig::m_nCountMenuLose, &GameConfig::m_nCountMenuUpLevel,
                                   &GameConfig::m_nCountMenuPause})
    EXPECT_EQ(ads.*counter, 1);
  EXPECT_TRUE(ads.bIsShowedAdsMainMenu);
  EXPECT_EQ(log.count("Ads: interstitial"), 0) << "nothing is asked of the network";
}

TEST_F(PlacementTest, WorldSelectNeverShowsAndFreeCoinAlwaysTries) {
  GameConfig& ads = startConfigOnly();
  frame();
  EXPECT_EQ(requestsThatShow(ShowAdsMenu::WorldSelect, 5), std::vector<int>{});
  // FreeCoin has no limit to reach, so each of the three requests shows a page as long as an ad is
  // loaded.
  EXPECT_EQ(requestsThatShow(ShowAdsMenu::FreeCoin, 3), (std::vector<int>{1, 2, 3}));

  // Not loaded: no page, a line in the log and a fresh request.
  eng::settings().set("ads_fail", "interstitial");
  // The call above left an ad loaded. This request puts a failing one in its place, so that
  // FreeCoin finds nothing to show.
  ads.RequestInterstitial();
  frames(2);
  // Counted after the request made by hand, so the last check sees just the one that
  // ShowInterstitialAds makes when it finds no ad.
  int requested = log.count("Ads: interstitial local-… requested");
  ads.ShowInterstitialAds(ShowAdsMenu::FreeCoin);
  EXPECT_FALSE(overlayShown(kPage));
  EXPECT_TRUE(log.contains("=> Interstitial is not load!"));
  EXPECT_EQ(log.count("Ads: interstitial local-… requested"), requested + 1);
}

TEST_F(PlacementTest, AShownPageOpensAndTheNextAdIsAskedForAtOnce) {
  GameConfig& ads = startConfigOnly();
  frame();
  int requested = log.count("Ads: interstitial local-… requested");
  // The Win limit is left as GameConfig sets it, and with that the first request already shows a
  // page.
  ads.ShowInterstitialAds(ShowAdsMenu::Win);
  ASSERT_TRUE(overlayShown(kPage));
  // No frame has run since the page was shown, so the next ad is asked for within
  // ShowInterstitialAds itself and does not wait for the page to close.
  EXPECT_EQ(log.count("Ads: interstitial local-… requested"), requested + 1);
  frame();
  EXPECT_EQ(log.count("HandleOnInterstitialAdOpened "), 1);
  EXPECT_TRUE(closeOverlay(kPage));
  EXPECT_FALSE(overlayShown(kPage));
}

}  // namespace
}  // namespace adsflow
