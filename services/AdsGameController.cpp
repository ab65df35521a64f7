/*
 * Runs the exit pop-up over the records in AGAssetsStorage. Opening draws a record, copies its
 * picture and name to the widgets and keeps its package id, which a later Yes hands to the store
 * page. Without records the same pop-up opens with its other set of parts.
 */
#include "services/AdsGameController.h"

#include "engine/random.h"
#include "engine/world.h"
#include "services/AGAssetsStorage.h"
#include "services/MGItemManager.h"
#include "services/StorePage.h"

eng::Ref<AdsGameController> AdsGameController::Instance;

void AdsGameController::awake() { eng::keepFirstInstance(*this, Instance); }

void AdsGameController::EnableAdsGame() { OpenAdsGame(); }

void AdsGameController::OpenAdsGame() {
  AGAssetsStorage* storage = AGAssetsStorage::Instance.get();
  const int count = storage ? int(storage->m_pStructItem.size()) : 0;
  if (count > 0) {
    const AGAppItemInfo& record = storage->m_pStructItem[size_t(eng::random().range(0, count))];
    if (record.spriteSS && m_ImgSS) m_ImgSS->sprite = record.spriteSS;
    m_strPackName = record.strPack;
    // The name is empty while the record is still blank, so the loading text stands in.
    if (m_txName) m_txName->text = record.strName.empty() ? MGItemManager::LOADING_NAME : record.strName;
  } else {
    // Forgets the app picked at an earlier opening, so its id does not linger.
    m_strPackName.clear();
  }
  showApp(count > 0);
  if (objAdsGameComponent) objAdsGameComponent->setActive(true);
}

void AdsGameController::showApp(bool withApp) {
  m_bShowsApp = withApp;
  for (auto& part : arrObjApp)
    if (part) part->setActive(withApp);
  if (objNoApp) objNoApp->setActive(!withApp);
}

void AdsGameController::DisableAdsGame() {
  if (objAdsGameComponent) objAdsGameComponent->setActive(false);
}

void AdsGameController::OnClickBtn_Yes() { openStoreDetailsPage(m_strPackName); }

void AdsGameController::OnClickBtn_No() { world().requestQuit(); }

void AdsGameController::OnClickBtn_Close() { DisableAdsGame(); }
