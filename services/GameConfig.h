#pragma once
// The surviving service that drives advertising for the whole game: a banner, interstitials at counted
// placements, the first network's rewarded video (it buys a revive) and the second network's (it buys
// hints). It also sends the analytics hits. One instance lives for the whole run; a later copy deletes
// itself.
//
// Every default below may be overridden by the scene, and by the settings read when the component is made
// (unit ids "ads_banner_id", "ads_interstitial_id", "ads_reward_video_id", "ads_secondary_game_id"; the
// switches "ads_use_banner", "ads_use_interstitial", "ads_use_primary_video", "ads_use_secondary_video";
// the limits "ads_limit_home", "ads_limit_map", "ads_limit_gameplay", "ads_limit_win", "ads_limit_lose",
// "ads_limit_uplevel", "ads_limit_pause"; "ads_banner_size" by name and "ads_banner_position" top or
// bottom). Every request names the test device "ads_test_device_id".
#include <array>
#include <memory>
#include <string>

#include "common/RunState.h"
#include "engine/ads/ad_event.h"
#include "engine/ads/ad_size.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "services/ShowAdsMenu.h"

namespace eng::ads {
class AdRequest;
class Banner;
class Interstitial;
class RewardBasedVideo;
enum class ShowResult;
}  // namespace eng::ads
namespace eng::analytics {
class Tracker;
}

// The banner format; the banner is requested in the format of the same name.
enum class BannerSize { Banner = 0, MediumRectangle, FullBanner, LeaderBoard, SmartBanner };

class GameConfig : public eng::Component {
 public:
  GameConfig();
  ~GameConfig() override;

  bool m_bIsShowBannerOnLoad = false;  // the banner should be visible (the last ShowBanner call)
  bool m_bIsUseBannerAds = true;
  bool m_bIsUseInterstitialAds = true;
  bool m_bIsUsePrimaryRewardVideoAds = true;
  bool m_bIsUseSecondaryRewardVideoAds = true;
  bool bIsShowedAdsMainMenu = true;  // the MainMenu placement may still show in this run

  // Limits of the placements: the n-th, 2n-th... request shows; 0 switches a placement off.
  int m_nMaxCountMenuHome = 1;
  int m_nMaxCountMenuMap = 1;
  int m_nMaxCountMenuGameplay = 1;
  int m_nMaxCountMenuWin = 1;
  int m_nMaxCountMenuLose = 1;
  int m_nMaxCountMenuUpLevel = 1;
  int m_nMaxCountPause = 1;

  int m_nCountMenuHome = 1;
  int m_nCountMenuMap = 1;
  int m_nCountMenuGameplay = 1;
  int m_nCountMenuWin = 1;
  int m_nCountMenuLose = 1;
  int m_nCountMenuUpLevel = 1;
  int m_nCountMenuPause = 1;

  std::unique_ptr<eng::ads::Banner> m_pBannerAd;
  std::unique_ptr<eng::ads::Interstitial> m_pInterstitialAds;
  eng::Ref<eng::ads::RewardBasedVideo> m_pRewardVideoAd;  // the network's shared object

  std::string m_sAndroid_SecondaryRewardVideoID;
  std::string m_sAndroid_BannerID;
  std::string m_sAndroid_InterstitialID;
  std::string m_sAndroid_RewardVideoID;

  eng::ads::AdPosition m_eBannerPosition = eng::ads::AdPosition::Bottom;
  BannerSize m_eBannerSize = BannerSize::SmartBanner;

  std::unique_ptr<eng::analytics::Tracker> m_pAnalytics;

  std::array<eng::ads::AdSize, 5> m_arrayAdSizes{eng::ads::AdSize::Banner, eng::ads::AdSize::MediumRectangle,
                                                 eng::ads::AdSize::FullBanner, eng::ads::AdSize::LeaderBoard,
                                                 eng::ads::AdSize::SmartBanner};

  int CountLoadVideoAds = 0;  // failed show attempts of the first network's video since its last show

  static eng::Ref<GameConfig> m_instance;
  static GameConfig* Instance() { return m_instance.get(); }

  static constexpr int LEVEL_MAX = 2500;

  // Raised by the second network's result.
  static inline EventSecondaryRewardVideo& OnSecondaryAdsFinished = runState.OnSecondaryAdsFinished;
  static inline EventSecondaryRewardVideo& OnSecondaryAdsSkiped = runState.OnSecondaryAdsSkiped;
  static inline EventSecondaryRewardVideo& OnSecondaryAdsFailed = runState.OnSecondaryAdsFailed;
  static inline EventSecondaryRewardVideo& OnSecondaryAdsNotReady = runState.OnSecondaryAdsNotReady;

  // Banner.
  void RequestBanner();
  void ShowBanner(bool bShow);
  void HandleOnAdLoaded();
  void HandleOnBannerAdFailedToLoaded(const std::string& message);

  // Interstitials.
  void ShowInterstitialAds(ShowAdsMenu eAdsMenu);
  void RequestInterstitial();
  void HandleOnInterstitialAdOpened();

  // The first network's rewarded video: the revive.
  bool CheckPrimary_RewardAvailable() const;
  void ShowRewardVideoAds();
  void RequestRewardBasedVideo();
  void WatchVideoRewardPrimarySuccess();

  // The second network's rewarded video: the hints.
  bool CheckSecondary_RewardAvailable() const;
  void ShowSecondaryAds();
  void HandleShowResult(eng::ads::ShowResult result);
  void holdBoardForVideo();
  void releaseBoardAfterVideo();

  // Analytics.
  void GAnalytic_HitScreen();
  void GAnalytic_HitEvent_LevelComplete(const std::string& sEvent);
  // The screen name GAnalytic_HitScreen sends for the loaded scene.
  std::string screenName() const;

  // Every ad request is built the same way.
  static eng::ads::AdRequest CreateAdRequest();

 protected:
  void awake() override;
  void start() override;
  void update() override;  // the analytics server's queue moves on
  double wakeAfter() const override;
  bool wakesOnRealTime() const override { return true; }
  void onDestroy() override;

 private:
  void ShowInterstitial();
  void CountAndShow(int& counter, int limit);
  std::string analyticsVersion() const;
};
