#pragma once
// The apps of the exit pop-up, with their screenshots. One instance lives for the whole run.
#include <string>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "services/AssetsStorage.h"

struct AGAppItemInfo {
  eng::Sprite spriteSS;
  std::string strName;
  std::string strPack;
};

class AGAssetsStorage : public AssetsStorage<AGAppItemInfo> {
 public:
  static eng::Ref<AGAssetsStorage> Instance;

  void CreateArrayStructItems(int iNum);
  void SetDataForStruct(int iIndex, eng::Sprite spriteSS, const std::string& strName, const std::string& strPack);

 protected:
  void awake() override;
};
