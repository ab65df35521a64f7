/*
 * Opens the more-games list or the promoted game through each controller's static Instance, looked
 * up anew on every call. When the controller is not there, the free functions log a warning and
 * return false; the two button handlers ignore that result.
 */
#include "services/DemoControllerBtn.h"

#include "engine/log.h"
#include "services/AdsGameController.h"
#include "services/MoreGameController.h"

bool openMoreGames() {
  if (MoreGameController* more = MoreGameController::Instance.get()) {
    more->EnableMoreGame();
    return true;
  }
  eng::Log::warning("More games: the list is not there; nothing is opened");
  return false;
}

bool openAdsGame() {
  if (AdsGameController* ads = AdsGameController::Instance.get()) {
    ads->EnableAdsGame();
    return true;
  }
  eng::Log::warning("Promoted game: the pop-up is not there; nothing is opened");
  return false;
}

void DemoControllerBtn::OnClick_BtnMoreGame() { openMoreGames(); }
void DemoControllerBtn::OnClick_BtnAdsGame() { openAdsGame(); }
