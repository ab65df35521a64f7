#include "services/GameConfig.h"

#include "engine/device.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "flow/PLayerInfo.h"
#include "play/GameController.h"

eng::Ref<GameConfig> GameConfig::m_instance;

namespace {
std::string appVersion() { return eng::settings().string("version", "1.0"); }
}  // namespace

void GameConfig::awake() {
  if (!eng::keepFirstInstance(*this, m_instance)) return;
  localRewardReady_ = eng::settings().number("ads_fill", 1.0) > 0.0;
}

void GameConfig::ShowBanner(bool bShow) {
  if (!m_bIsUseBannerAds) return;
  m_bIsShowBannerOnLoad = bShow;
  bannerVisible_ = bShow;
  eng::Log::info(bShow ? "Banner shown" : "Banner hidden");
}

void GameConfig::ShowInterstitialAds(ShowAdsMenu eAdsMenu) {
  if (!m_bIsUseInterstitialAds) return;
  eng::Log::info(eng::format("Interstitial requested at placement {}", showAdsMenuName(eAdsMenu)));
}

bool GameConfig::CheckPrimary_RewardAvailable() const { return m_bIsUsePrimaryRewardVideoAds && localRewardReady_; }

void GameConfig::ShowRewardVideoAds() {
  if (CheckPrimary_RewardAvailable()) {
    CountLoadVideoAds = 0;
    eng::Log::info("Reward video shown");
    startRoutine(IEDeliverReward(), "IEDeliverReward");
    return;
  }
  if (CountLoadVideoAds > 4) return;
  ++CountLoadVideoAds;
  eng::Log::info(">>>>>>>>>>>>>>>>>>>>>>>>>>>>> Video Ads is not available!!! <<<<<<<<<<<<<<<<<<<<<<<<<<<<");
}

// The local network "plays" the video for one frame and then reports it watched to the end.
eng::Routine GameConfig::IEDeliverReward() {
  co_await eng::NextFrame{};
  WatchVideoRewardPrimarySuccess();
}

void GameConfig::WatchVideoRewardPrimarySuccess() {
  eng::Log::info("Find Gamecontroller 1");
  eng::SceneObject* holder = world().find("GameController");
  if (!holder) return;
  eng::Log::info("Find Gamecontroller 2");
  if (auto* controller = holder->getComponent<GameController>()) controller->successRevive();
}

std::string GameConfig::screenName() const {
  const std::string& scene = world().sceneName();
  std::string name = eng::format("{}_{}_{}", appVersion(), eng::deviceModel(), scene);
  if (scene == "PlayScene")
    name += eng::format("-{}_Level {}", PLayerInfo::MODE == 1 ? "Arcade" : "Classic", PLayerInfo::MapPlayer.Level);
  return name;
}

void GameConfig::GAnalytic_HitScreen() { eng::Log::info(eng::format("Analytics screen: {}", screenName())); }

void GameConfig::GAnalytic_HitEvent_LevelComplete(const std::string& sEvent) {
  eng::Log::info(eng::format("Analytics event: category={}_LEVEL-COMPLETE action={} label= value=0", appVersion(),
                             sEvent));
}
