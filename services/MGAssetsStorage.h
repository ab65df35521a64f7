#pragma once
// The apps of the more-games list, with their icons. One instance lives for the whole run.
#include <string>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "services/AssetsStorage.h"

struct MGAppItemInfo {
  eng::Sprite spriteIcon;
  std::string strName;
  std::string strDescription;
  std::string strPack;
};

class MGAssetsStorage : public AssetsStorage<MGAppItemInfo> {
 public:
  static eng::Ref<MGAssetsStorage> Instance;

  void CreateArrayStructItems(int iNum) { replaceRecords(iNum); }
  void SetDataForStruct(int iIndex, eng::Sprite spriteIcon, const std::string& strName, const std::string& strDes,
                        const std::string& strPack);

 protected:
  void awake() override;
};
