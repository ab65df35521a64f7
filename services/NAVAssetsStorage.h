#pragma once
// The apps of the promotion panel, with their screenshots. One instance lives for the whole run.
#include <string>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "services/AssetsStorage.h"

struct NAVAppItemInfo {
  eng::Sprite spriteSS;
  std::string strName;
  std::string strPack;
};

class NAVAssetsStorage : public AssetsStorage<NAVAppItemInfo> {
 public:
  static eng::Ref<NAVAssetsStorage> Instance;

  void CreateArrayStructItems(int iNum);
  void SetDataForStruct(int iIndex, eng::Sprite spriteSS, const std::string& strName, const std::string& strPack);

 protected:
  void awake() override;
};
