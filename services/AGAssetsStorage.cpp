/*
 * Keeps the exit pop-up's app records: the list is first sized with blank ones, then filled by
 * index.
 */
#include "services/AGAssetsStorage.h"

#include "engine/world.h"

eng::Ref<AGAssetsStorage> AGAssetsStorage::Instance;

void AGAssetsStorage::awake() { eng::keepFirstInstance(*this, Instance); }

void AGAssetsStorage::CreateArrayStructItems(int iNum) {
  eng::Log::info(eng::format("Create AG: {}", iNum));
  replaceRecords(iNum);
}

void AGAssetsStorage::SetDataForStruct(int iIndex, eng::Sprite spriteSS, const std::string& strName,
                                       const std::string& strPack) {
  // An index outside the current list changes nothing.
  if (AGAppItemInfo* record = recordToFill(iIndex)) *record = {spriteSS, strName, strPack};
}
