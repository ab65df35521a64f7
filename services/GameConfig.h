#pragma once
// The surviving service that drives advertising (banner, interstitials, rewarded videos) and sends the
// analytics hits. One instance lives for the whole run; a later copy deletes itself.
//
// Until the ad networks' service layer exists, a local stand-in answers: every request is logged with
// its placement, and the first network's rewarded video is ready when setLocalRewardReady says so.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "services/ShowAdsMenu.h"

class GameConfig : public eng::Component {
 public:
  static constexpr int LEVEL_MAX = 2500;

  static eng::Ref<GameConfig> m_instance;
  static GameConfig* Instance() { return m_instance.get(); }

  bool m_bIsShowBannerOnLoad = false;
  bool m_bIsUseBannerAds = true;
  bool m_bIsUseInterstitialAds = true;
  bool m_bIsUsePrimaryRewardVideoAds = true;
  int CountLoadVideoAds = 0;  // failed show attempts of the rewarded video since its last show

  void ShowBanner(bool bShow);
  void ShowInterstitialAds(ShowAdsMenu eAdsMenu);
  bool CheckPrimary_RewardAvailable() const;
  void ShowRewardVideoAds();
  void WatchVideoRewardPrimarySuccess();

  void GAnalytic_HitScreen();
  void GAnalytic_HitEvent_LevelComplete(const std::string& sEvent);

  // The screen name GAnalytic_HitScreen sends for the loaded scene.
  std::string screenName() const;

  void setLocalRewardReady(bool ready) { localRewardReady_ = ready; }
  bool bannerVisible() const { return bannerVisible_; }

 protected:
  void awake() override;

 private:
  eng::Routine IEDeliverReward();

  bool localRewardReady_ = true;
  bool bannerVisible_ = false;
};
