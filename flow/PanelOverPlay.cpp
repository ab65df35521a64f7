/*
 * Hides the banner before showing the promotion panel; on closing, the banner returns only if
 * bannerBack is true, the promotion panel goes either way.
 */
#include "flow/PanelOverPlay.h"

#include "services/AdsNativeGameController.h"
#include "services/GameConfig.h"

void panelOverPlayShown() {
  if (GameConfig* config = GameConfig::Instance()) config->ShowBanner(false);
  AdsNativeGameController::ShowWithHostPanel();
}

void panelOverPlayHidden(bool bannerBack) {
  if (GameConfig* config = GameConfig::Instance(); config && bannerBack) config->ShowBanner(true);
  AdsNativeGameController::HideWithHostPanel();
}
