/*
 * Decides when the game's ads appear and sends its screen and event hits. The constructor fills
 * ids, switches and limits from the settings, awake keeps one instance and gives it a tracker, and
 * start requests the first ads, so that a later show call can use something already loaded and
 * then ask for the next. Counted interstitial placements go through a counter and a limit.
 * Rewarded videos answer through callbacks: the first network's leads to a revive in the play
 * scene, the second's raises an event. Both hold the board through BoardFreeze while they play,
 * and that hold must be released afterwards.
 */
#include "services/GameConfig.h"

#include <algorithm>

#include "engine/ads/ad_request.h"
#include "engine/ads/banner.h"
#include "engine/ads/interstitial.h"
#include "engine/ads/reward_based_video.h"
#include "engine/ads/secondary_network.h"
#include "engine/analytics/tracker.h"
#include "engine/device.h"
#include "engine/format.h"
#include "flow/BoardFreeze.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "flow/PLayerInfo.h"
#include "play/GameController.h"

// Filled by keepFirstInstance in awake; until then Instance() returns null, so callers such as
// Home test it.
eng::Ref<GameConfig> GameConfig::m_instance;

namespace {

// The readiness checks and the show call must name the same placement, so they share this
// constant.
constexpr const char* kSecondaryPlacement = "rewardedVideo";

// The current value is also the fallback, so a switch without a setting keeps its default.
void readSwitch(const char* key, bool& value) { value = eng::settings().boolean(key, value); }

// A negative limit has to become 0: counters start at 1, so with -3 the test counter >= limit
// would hold at every request and the placement would show each time instead of being off.
void readLimit(const char* key, int& value) {
  int limit = eng::settings().integer(key, value);
  if (limit < 0) {
    eng::Log::warning(eng::format("Setting \"{}\" = {} is below 0; the placement is switched off", key, limit));
    limit = 0;
  }
  value = limit;
}

void readBannerSize(BannerSize& size) {
  std::string name = eng::settings().string("ads_banner_size");
  if (name.empty()) return;
  // The index found here is cast to BannerSize and later picks from m_arrayAdSizes, so all three
  // must keep the same order: "FullBanner" is index 2 in each.
  constexpr std::array<const char*, 5> kNames{"Banner", "MediumRectangle", "FullBanner", "LeaderBoard", "SmartBanner"};
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) {
      size = BannerSize(i);
      return;
    }
  eng::Log::warning(eng::format("Setting \"ads_banner_size\" = \"{}\" is no banner format; SmartBanner is used", name));
}

void readBannerPosition(eng::ads::AdPosition& position) {
  std::string where = eng::settings().string("ads_banner_position");
  // The match is exact and in lower case; other text leaves the position as it was.
  if (where == "top") position = eng::ads::AdPosition::Top;
  else if (where == "bottom") position = eng::ads::AdPosition::Bottom;
  else if (!where.empty())
    eng::Log::warning(eng::format("Setting \"ads_banner_position\" = \"{}\" is neither top nor bottom", where));
}

}  // namespace

// Runs before the scene can assign the public fields, so a value from the scene replaces the one
// read here. Nothing is requested yet; start acts on the final values.
GameConfig::GameConfig() {
  const eng::Settings& s = eng::settings();
  m_sAndroid_SecondaryRewardVideoID = s.string("ads_secondary_game_id", "local-secondary");
  m_sAndroid_BannerID = s.string("ads_banner_id", "local-banner");
  m_sAndroid_InterstitialID = s.string("ads_interstitial_id", "local-interstitial");
  m_sAndroid_RewardVideoID = s.string("ads_reward_video_id", "local-reward-video");
  readSwitch("ads_use_banner", m_bIsUseBannerAds);
  readSwitch("ads_use_interstitial", m_bIsUseInterstitialAds);
  readSwitch("ads_use_primary_video", m_bIsUsePrimaryRewardVideoAds);
  readSwitch("ads_use_secondary_video", m_bIsUseSecondaryRewardVideoAds);
  readLimit("ads_limit_home", m_nMaxCountMenuHome);
  readLimit("ads_limit_map", m_nMaxCountMenuMap);
  readLimit("ads_limit_gameplay", m_nMaxCountMenuGameplay);
  readLimit("ads_limit_win", m_nMaxCountMenuWin);
  readLimit("ads_limit_lose", m_nMaxCountMenuLose);
  readLimit("ads_limit_uplevel", m_nMaxCountMenuUpLevel);
  readLimit("ads_limit_pause", m_nMaxCountPause);
  readBannerSize(m_eBannerSize);
  readBannerPosition(m_eBannerPosition);
}

// Defined here because the header only forward-declares the ad and tracker classes, and unique_ptr
// needs the complete types to delete them.
GameConfig::~GameConfig() = default;

void GameConfig::awake() {
  // A later copy leaves before it gets a tracker, so the other methods must cope with m_pAnalytics
  // being null.
  if (!eng::keepFirstInstance(*this, m_instance)) return;
  m_pAnalytics = std::make_unique<eng::analytics::Tracker>();
}

void GameConfig::start() {
  if (m_bIsUseBannerAds) RequestBanner();
  if (m_bIsUseInterstitialAds) RequestInterstitial();
  if (m_bIsUsePrimaryRewardVideoAds) {
    m_pRewardVideoAd = eng::ads::RewardBasedVideo::Instance();
    // The video object is shared and outlives each load, so its handlers are subscribed once here;
    // in RequestRewardBasedVideo they would be subscribed again with every load.
    m_pRewardVideoAd->onAdRewarded.subscribe(*this, &GameConfig::WatchVideoRewardPrimarySuccess);
    // While a video plays over a level the board waits, and the back key does not reach the panel under it.
    m_pRewardVideoAd->onAdOpening.subscribe(*this, &GameConfig::holdBoardForVideo);
    m_pRewardVideoAd->onAdClosed.subscribe(*this, &GameConfig::releaseBoardAfterVideo);
    RequestRewardBasedVideo();
  }
  // With the first network switched off, m_pRewardVideoAd stays null, which is what its show,
  // check and request methods test. The second network has no object here and is reached through
  // static calls.
  if (m_bIsUseSecondaryRewardVideoAds && eng::ads::SecondaryNetwork::isSupported())
    eng::ads::SecondaryNetwork::initialize(m_sAndroid_SecondaryRewardVideoID, false);
  // The counters begin at 1 whatever the scene put in them; the limits are left alone.
  m_nCountMenuHome = m_nCountMenuMap = m_nCountMenuGameplay = m_nCountMenuWin = m_nCountMenuLose =
      m_nCountMenuUpLevel = m_nCountMenuPause = 1;
}

// The analytics file near its limit is moved aside while nothing is due, not by the hit of a frame.
void GameConfig::update() {
  if (!m_pAnalytics) return;
  // Unscaled time keeps the queue moving when game time is slowed or stopped; wakeAfter has to use
  // the same clock.
  m_pAnalytics->poll(world().time().unscaledTime);
  if (m_pAnalytics->fileNearItsLimit() && world().stillFor(eng::World::kStillMoment)) m_pAnalytics->moveFileAside();
}

double GameConfig::wakeAfter() const {
  if (!m_pAnalytics) return eng::kNoWake;
  double server = m_pAnalytics->untilWork(world().time().unscaledTime);
  // Near the file limit the component must also wake for the still moment, or update would not get
  // to move the file while the game is idle.
  return m_pAnalytics->fileNearItsLimit() ? std::min(server, eng::World::kStillMoment) : server;
}

void GameConfig::onDestroy() {
  // The banner leaves the screen with its owner; a page already on screen stays until it is closed.
  m_pBannerAd.reset();
  m_pInterstitialAds.reset();
}

eng::ads::AdRequest GameConfig::CreateAdRequest() {
  // The settings are read at each request, so the test device is the one configured at that
  // moment.
  return eng::ads::AdRequest::Builder()
      .addTestDevice(eng::settings().string("ads_test_device_id"))
      .addKeyword("game")
      .setGender(eng::ads::Gender::Male)
      .tagForChildDirectedTreatment(false)
      .addExtra("color_bg", "9B30FF")
      .build();
}

// ---- banner ----

void GameConfig::RequestBanner() {
  // The old banner is destroyed explicitly before its replacement is made, so two are not kept at
  // once.
  if (m_pBannerAd) m_pBannerAd->destroy();
  m_pBannerAd = std::make_unique<eng::ads::Banner>(m_sAndroid_BannerID, m_arrayAdSizes[size_t(m_eBannerSize)],
                                                   m_eBannerPosition);
  m_pBannerAd->load(CreateAdRequest());
  m_pBannerAd->onAdLoaded.subscribe(*this, &GameConfig::HandleOnAdLoaded);
  m_pBannerAd->onAdFailedToLoad.subscribe(*this, &GameConfig::HandleOnBannerAdFailedToLoaded);
}

void GameConfig::ShowBanner(bool bShow) {
  if (!m_bIsUseBannerAds) return;
  // Stored before the banner is touched, because loading may finish much later and
  // HandleOnAdLoaded then needs the latest wish. Hiding without a banner still requests one, which
  // then stays hidden.
  m_bIsShowBannerOnLoad = bShow;
  if (!m_pBannerAd) RequestBanner();
  if (bShow) m_pBannerAd->show();
  else m_pBannerAd->hide();
}

void GameConfig::HandleOnAdLoaded() {
  eng::Log::info("OnAdLoaded event received.");
  // A loaded banner shows itself.
  if (!m_bIsShowBannerOnLoad && m_pBannerAd) m_pBannerAd->hide();
}

void GameConfig::HandleOnBannerAdFailedToLoaded(const std::string& message) {
  eng::Log::info("Bannerview Failed to load: " + message);
  m_pBannerAd.reset();  // the next ShowBanner asks for a new one
}

// ---- interstitials ----

void GameConfig::ShowInterstitialAds(ShowAdsMenu eAdsMenu) {
  if (!m_bIsUseInterstitialAds) return;
  eng::Log::info(eng::format("Interstitial requested at placement {}", showAdsMenuName(eAdsMenu)));
  switch (eAdsMenu) {
    case ShowAdsMenu::MainMenu:
      // Leaves before counting, so a placement that is off keeps its counter unchanged.
      if (m_nMaxCountMenuHome == 0) return;
      // Shows at most once per run. With a limit of 2 the first request raises the counter to 2
      // and the second calls ShowInterstitial and clears the flag; later requests only count. The
      // turn is used up even if no page was loaded.
      if (bIsShowedAdsMainMenu && m_nCountMenuHome >= m_nMaxCountMenuHome) {
        bIsShowedAdsMainMenu = false;
        m_nCountMenuHome = 1;
        ShowInterstitial();
      } else {
        m_nCountMenuHome += 1;
      }
      return;
    case ShowAdsMenu::Map: return CountAndShow(m_nCountMenuMap, m_nMaxCountMenuMap);
    case ShowAdsMenu::Gameplay: return CountAndShow(m_nCountMenuGameplay, m_nMaxCountMenuGameplay);
    case ShowAdsMenu::Win: return CountAndShow(m_nCountMenuWin, m_nMaxCountMenuWin);
    case ShowAdsMenu::Lose: return CountAndShow(m_nCountMenuLose, m_nMaxCountMenuLose);
    case ShowAdsMenu::UpLevel: return CountAndShow(m_nCountMenuUpLevel, m_nMaxCountMenuUpLevel);
    case ShowAdsMenu::Pause: return CountAndShow(m_nCountMenuPause, m_nMaxCountPause);
    // Not counted: each request tries to show a page.
    case ShowAdsMenu::FreeCoin: return ShowInterstitial();
    // This placement shows nothing and has no counter.
    case ShowAdsMenu::WorldSelect: return;
  }
}

void GameConfig::CountAndShow(int& counter, int limit) {
  if (limit == 0) return;
  // With a limit of 3 the requests see 1, 2 and 3; the third shows and sets the counter back to 1,
  // so the sixth is next. With a limit of 1 every request tries to show.
  if (counter >= limit) {
    counter = 1;
    ShowInterstitial();
  } else {
    counter += 1;
  }
}

void GameConfig::ShowInterstitial() {
  if (!m_pInterstitialAds) RequestInterstitial();
  // An ad object serves one page, so the next is requested right after show(). If nothing is
  // loaded, this call shows nothing and only starts a new request for a later placement.
  if (m_pInterstitialAds->isLoaded()) {
    m_pInterstitialAds->show();
    RequestInterstitial();
  } else {
    RequestInterstitial();
    eng::Log::info("=> Interstitial is not load!");
  }
}

void GameConfig::RequestInterstitial() {
  m_pInterstitialAds = std::make_unique<eng::ads::Interstitial>(m_sAndroid_InterstitialID);
  // Subscribed before loading, so the handler is in place before the page can open.
  m_pInterstitialAds->onAdOpening.subscribe(*this, &GameConfig::HandleOnInterstitialAdOpened);
  m_pInterstitialAds->load(CreateAdRequest());
}

void GameConfig::HandleOnInterstitialAdOpened() { eng::Log::info("HandleOnInterstitialAdOpened "); }

// ---- the first network's rewarded video ----

bool GameConfig::CheckPrimary_RewardAvailable() const { return m_pRewardVideoAd && m_pRewardVideoAd->isLoaded(); }

void GameConfig::ShowRewardVideoAds() {
  if (!m_pRewardVideoAd) return;  // switched off
  if (m_pRewardVideoAd->isLoaded()) {
    // A successful show gives back the full number of retries.
    CountLoadVideoAds = 0;
    m_pRewardVideoAd->show();
    RequestRewardBasedVideo();
    return;
  }
  // The counter runs from 0 to 5: five failed attempts each ask for another load, and from the
  // sixth on nothing is requested here until a loaded video has been shown.
  if (CountLoadVideoAds > 4) return;
  CountLoadVideoAds += 1;
  eng::Log::info(">>>>>>>>>>>>>>>>>>>>>>>>>>>>> Video Ads is not available!!! <<<<<<<<<<<<<<<<<<<<<<<<<<<<");
  RequestRewardBasedVideo();
}

void GameConfig::RequestRewardBasedVideo() {
  if (m_pRewardVideoAd) m_pRewardVideoAd->load(CreateAdRequest(), m_sAndroid_RewardVideoID);
}

// The reward belongs to the play scene; anywhere else it is dropped.
void GameConfig::WatchVideoRewardPrimarySuccess() {
  eng::Log::info("Find Gamecontroller 1");
  // The lookup goes by object name, so renaming that object in the scene would silently lose the
  // revive.
  eng::SceneObject* holder = world().find("GameController");
  if (!holder) return;
  eng::Log::info("Find Gamecontroller 2");
  if (auto* controller = holder->getComponent<GameController>()) controller->successRevive();
}

// ---- the second network's rewarded video ----

bool GameConfig::CheckSecondary_RewardAvailable() const {
  return m_bIsUseSecondaryRewardVideoAds && eng::ads::SecondaryNetwork::isReady(kSecondaryPlacement);
}

void GameConfig::ShowSecondaryAds() {
  // No hold has been taken at this point, so leaving early needs no release.
  if (!eng::ads::SecondaryNetwork::isReady(kSecondaryPlacement)) {
    OnSecondaryAdsNotReady.raise();
    return;
  }
  // This network reports only a result, not an opening, so the hold is taken by hand before the
  // show; the first network does it through its events.
  holdBoardForVideo();
  // The callback may come after this component is gone, so it keeps a Ref and tests it. The hold
  // is released before the result is raised, so listeners run without the video's hold on the
  // board.
  eng::ads::SecondaryNetwork::show(kSecondaryPlacement, [self = eng::Ref<GameConfig>(this)](eng::ads::ShowResult r) {
    if (GameConfig* config = self.get()) {
      config->releaseBoardAfterVideo();
      config->HandleShowResult(r);
    }
  });
}

// The empty callback makes the back key do nothing during the video. Taking and releasing both
// pass this component as owner, which ties the two calls together.
void GameConfig::holdBoardForVideo() { BoardFreeze::take(*this, BoardFreeze::Kind::Menu, [] {}); }
void GameConfig::releaseBoardAfterVideo() { BoardFreeze::release(*this); }

void GameConfig::HandleShowResult(eng::ads::ShowResult result) {
  switch (result) {
    case eng::ads::ShowResult::Finished: OnSecondaryAdsFinished.raise(); return;
    case eng::ads::ShowResult::Skipped: OnSecondaryAdsSkiped.raise(); return;
    case eng::ads::ShowResult::Failed: OnSecondaryAdsFailed.raise(); return;
  }
}

// ---- analytics ----

std::string GameConfig::analyticsVersion() const {
  // Without a tracker the version comes from the settings, so names can still be built and logged.
  return m_pAnalytics ? m_pAnalytics->version() : eng::settings().string("version", "1.0");
}

std::string GameConfig::screenName() const {
  const std::string& scene = world().sceneName();
  std::string name = eng::format("{}_{}_{}", analyticsVersion(), eng::deviceModel(), scene);
  // Only the play scene adds mode and level. With version 1.0 and model X, level 12 in classic
  // mode gives "1.0_X_PlayScene-Classic_Level 12", while the home scene gives "1.0_X_HomeScene".
  if (scene == "PlayScene")
    name += eng::format("-{}_Level {}", isArcadeMode() ? "Arcade" : "Classic", PLayerInfo::MapPlayer.Level);
  return name;
}

void GameConfig::GAnalytic_HitScreen() {
  std::string name = screenName();
  eng::Log::info("Analytics screen: " + name);
  if (m_pAnalytics) m_pAnalytics->logScreen(name);
}

void GameConfig::GAnalytic_HitEvent_LevelComplete(const std::string& sEvent) {
  // The version is part of the category, as in "1.0_LEVEL-COMPLETE", so each version's completions
  // are counted apart; sEvent becomes the action.
  std::string category = analyticsVersion() + "_LEVEL-COMPLETE";
  eng::Log::info(eng::format("Analytics event: category={} action={} label= value=0", category, sEvent));
  if (m_pAnalytics) m_pAnalytics->logEvent(category, sEvent, "", 0);
}
