#include "services/Home.h"

#include "engine/world.h"
#include "flow/MusicController.h"
#include "services/GameConfig.h"

void Home::awake() {
  if (GameConfig* config = GameConfig::Instance()) {
    config->ShowInterstitialAds(ShowAdsMenu::MainMenu);
    config->GAnalytic_HitScreen();
  }
}

void Home::start() {
  if (MusicController* music = MusicController::Music.get()) music->BG_menu();
}

void Home::ExitOK() { world().requestQuit(); }

void Home::update() {
  if (world().input().backDown) ExitOK();
}
