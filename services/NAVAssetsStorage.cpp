/*
 * Holds one storage of promoted apps: its records are created by count first, then filled by
 * index, and nothing is written when recordToFill gives null.
 */
#include "services/NAVAssetsStorage.h"

#include "engine/world.h"

eng::Ref<NAVAssetsStorage> NAVAssetsStorage::Instance;

void NAVAssetsStorage::awake() { eng::keepFirstInstance(*this, Instance); }

void NAVAssetsStorage::CreateArrayStructItems(int iNum) {
  eng::Log::info(eng::format("Create NAV: {}", iNum));
  replaceRecords(iNum);
}

void NAVAssetsStorage::SetDataForStruct(int iIndex, eng::Sprite spriteSS, const std::string& strName,
                                        const std::string& strPack) {
  if (NAVAppItemInfo* record = recordToFill(iIndex)) *record = {spriteSS, strName, strPack};
}
