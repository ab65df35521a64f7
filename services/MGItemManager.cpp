/*
 * Fills a list row with an app's data and keeps its package name for the tap, even when the row
 * has no picture or text parts assigned.
 */
#include "services/MGItemManager.h"

#include "services/StorePage.h"

void MGItemManager::SetItemInfo(int, eng::Sprite spriteIcon, const std::string& strName, const std::string& strDes,
                                const std::string& strPack) {
  if (spriteIcon && m_ImgIcon) m_ImgIcon->sprite = spriteIcon;
  if (m_txName) m_txName->text = strName.empty() ? LOADING_NAME : strName;
  if (m_txDescription) m_txDescription->text = strDes;
  m_strPackage = strPack;
}

void MGItemManager::OnClickItem() { openStoreDetailsPage(m_strPackage); }
