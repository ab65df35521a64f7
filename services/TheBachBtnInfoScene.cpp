/*
 * Handles the information screen's buttons: each click either loads a scene, opens a store page or
 * shows and hides a panel. Opening the help sets the time scale to 0 and closing it sets it back
 * to 1, so the two handlers belong together.
 */
#include "services/TheBachBtnInfoScene.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "flow/SoundController.h"
#include "services/DemoControllerBtn.h"
#include "services/StorePage.h"
#include "services/TheButtonManager.h"

void TheBachBtnInfoScene::OnClickOpenInfo_HomeScene() {
  clickSound();
  world().loadScene("InfoScene");
}

void TheBachBtnInfoScene::OnClickButtonBack_InfoScene() {
  clickSound();
  world().loadScene("HomeScene");
}

void TheBachBtnInfoScene::OnClickRate() {
  clickSound();
  openStoreDetailsPage();
}

void TheBachBtnInfoScene::OnClickButton_MoreGame() {
  clickSound();
  openStorePublisherPage();
}

void TheBachBtnInfoScene::OnClickButton_OpenHelp(eng::SceneObject* objMenuHelp) {
  clickSound();
  if (objMenuHelp) objMenuHelp->setActive(true);
  world().setTimeScale(0);
}

void TheBachBtnInfoScene::OnClickButton_CloseHelp(eng::SceneObject* objMenu) {
  // Must come before the animated close: its delay counts scaled time, and at scale 0 the help
  // would never be hidden.
  world().setTimeScale(1);
  if (auto* closer = getComponent<TheButtonManager>()) {
    closeWithAnimation(*closer, objMenu);
    return;
  }
  eng::Log::warning("Help close button without its TheButtonManager: the help is hidden at once");
  // Clicks only on this path, since closeWithAnimation makes its own click.
  clickSound();
  if (objMenu) objMenu->setActive(false);
}

void TheBachBtnInfoScene::OnClickBtn_ActiveObj(eng::SceneObject* objTmp) {
  if (objTmp) objTmp->setActive(true);
}

void TheBachBtnInfoScene::OnClick_BtnMoreGame() { openMoreGames(); }
void TheBachBtnInfoScene::OnClick_BtnAdsGame() { openAdsGame(); }
