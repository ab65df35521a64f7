/*
 * Keeps the first storage as the shared Instance and fills single app records; when recordToFill
 * gives no record for an index, the data is dropped.
 */
#include "services/MGAssetsStorage.h"

#include "engine/world.h"

eng::Ref<MGAssetsStorage> MGAssetsStorage::Instance;

void MGAssetsStorage::awake() { eng::keepFirstInstance(*this, Instance); }

void MGAssetsStorage::SetDataForStruct(int iIndex, eng::Sprite spriteIcon, const std::string& strName,
                                       const std::string& strDes, const std::string& strPack) {
  if (MGAppItemInfo* record = recordToFill(iIndex)) *record = {spriteIcon, strName, strDes, strPack};
}
