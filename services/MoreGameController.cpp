#include "services/MoreGameController.h"

#include <string>

#include "engine/format.h"
#include "services/AppListDocument.h"
#include "services/DataManager.h"
#include "services/MGAssetsStorage.h"
#include "services/MGItemManager.h"

eng::Ref<MoreGameController> MoreGameController::Instance;

void MoreGameController::awake() { eng::keepFirstInstance(*this, Instance); }

void MoreGameController::start() { DisableMoreGame(); }

void MoreGameController::EnableMoreGame() { OpenMoreGame(); }

void MoreGameController::OpenMoreGame() {
  ClearContent();
  // {} writes a float in its shortest form that reads back the same: 2.9 shows as 2.9.
  if (m_txVersion) m_txVersion->text = eng::format("Version {}", DataManager::GetClientVersion());
  const int rows = cachedRows();
  const float height = float(rows) * ROW_HEIGHT + EXTRA_HEIGHT;
  setContentHeight(height);
  MGAssetsStorage* storage = MGAssetsStorage::Instance.get();
  for (int i = 0; i < rows && storage && storage->hasRecord(i) && m_pRectContent && prefMGItem; ++i) {
    eng::SceneObject& row = world().instantiate(prefMGItem, m_pRectContent.get());
    row.localPosition.y = height / 2 - EXTRA_HEIGHT / 2 - ROW_HEIGHT * (float(i) + 0.5f);
    const MGAppItemInfo& record = storage->m_pStructItem[size_t(i)];
    if (auto* item = row.getComponentInChildren<MGItemManager>())
      item->SetItemInfo(i, record.spriteIcon, record.strName, record.strDescription, record.strPack);
  }
  for (auto& part : arrObjComponent)
    if (part) part->setActive(true);
}

// The entries of the cached list shown (0 when there is none). A list near the answer cap takes a frame or
// more to parse: it is parsed again only when the cache holds another text than at the last opening.
int MoreGameController::cachedRows() {
  std::string cached = DataManager::GetClientDataListApp();
  if (cached != m_strCountedList) {  // an empty cache has no rows, as counted at the start
    std::string why;
    auto list = applist::parseList(cached, why);
    m_nCountedRows = list ? int(applist::usedEntries(*list)) : 0;
    m_strCountedList = std::move(cached);
  }
  return m_nCountedRows;
}

void MoreGameController::DisableMoreGame() {
  for (auto& part : arrObjComponent)
    if (part) part->setActive(false);
}

void MoreGameController::ClearContent() {
  if (!m_pRectContent) return;
  for (size_t i = 0; i < m_pRectContent->childCount(); ++i)
    if (eng::SceneObject* row = m_pRectContent->child(i); row && !row->isDead()) world().destroy(*row);
}

void MoreGameController::setContentHeight(float height) {
  eng::UiScrollRect* view = m_pScrollView.get();
  if (!view) return;
  view->contentHeight = height;
  view->stopMovement();
  view->setAnchoredY(0);  // each opening starts at the top
}
