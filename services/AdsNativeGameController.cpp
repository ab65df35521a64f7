/*
 * Shows one promoted app from NAVAssetsStorage beside a host panel. The host panels use the two
 * static calls, which do nothing while no instance exists; opening then picks a record, fills the
 * widgets and keeps the package id for Yes. The screenshot and the caption are switched together.
 */
#include "services/AdsNativeGameController.h"

#include "engine/device.h"
#include "engine/random.h"
#include "engine/world.h"
#include "services/MGItemManager.h"
#include "services/NAVAssetsStorage.h"
#include "services/StorePage.h"

eng::Ref<AdsNativeGameController> AdsNativeGameController::Instance;

void AdsNativeGameController::ShowWithHostPanel() {
  // The connection is checked only here; calling EnableAdsGame directly skips that test.
  if (AdsNativeGameController* panel = Instance.get(); panel && eng::internetReachable()) panel->EnableAdsGame();
}

void AdsNativeGameController::HideWithHostPanel() {
  if (AdsNativeGameController* panel = Instance.get()) panel->DisableAdsGame();
}

void AdsNativeGameController::awake() { eng::keepFirstInstance(*this, Instance); }

void AdsNativeGameController::EnableAdsGame() { OpenAdsGame(); }

void AdsNativeGameController::OpenAdsGame() {
  NAVAssetsStorage* storage = NAVAssetsStorage::Instance.get();
  const int count = storage ? int(storage->m_pStructItem.size()) : 0;
  // Returns before any widget or the kept package id is touched, and before the random pick, which
  // needs at least one record.
  if (count == 0) return;  // nothing to promote: the panel stays hidden
  const NAVAppItemInfo& record = storage->m_pStructItem[size_t(eng::random().range(0, count))];
  if (record.spriteSS && m_ImgSS) m_ImgSS->sprite = record.spriteSS;
  m_strPackName = record.strPack;
  if (m_txName) m_txName->text = record.strName.empty() ? MGItemManager::LOADING_NAME : record.strName;
  showParts(true);
}

void AdsNativeGameController::DisableAdsGame() { showParts(false); }

void AdsNativeGameController::showParts(bool on) {
  // The objects are switched, not the components, so children such as the buttons on the
  // screenshot go with them.
  if (m_ImgSS) m_ImgSS->object().setActive(on);
  if (txText) txText->object().setActive(on);
}

// Judged by the screenshot alone; without one assigned the panel counts as hidden.
bool AdsNativeGameController::shown() const { return m_ImgSS && m_ImgSS->object().activeSelf(); }

void AdsNativeGameController::OnClickBtn_Yes() { openStoreDetailsPage(m_strPackName); }

// Inside the pause, win and lose panels, quitting the game from a promotion would lose the level in play:
// No only hides the panel.
void AdsNativeGameController::OnClickBtn_No() { DisableAdsGame(); }

void AdsNativeGameController::OnClickBtn_Close() { DisableAdsGame(); }
