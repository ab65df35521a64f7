#pragma once
// One row of the more-games list: the app's icon, name and description; a tap opens its store page.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/ui.h"

class MGItemManager : public eng::Component {
 public:
  static constexpr const char* LOADING_NAME = "App Name Loading...";

  eng::Ref<eng::UiImage> m_ImgIcon;
  eng::Ref<eng::UiText> m_txName;
  eng::Ref<eng::UiText> m_txDescription;
  std::string m_strPackage;

  // iIndex is not used. An empty icon leaves the template's picture; an empty name shows LOADING_NAME.
  void SetItemInfo(int iIndex, eng::Sprite spriteIcon, const std::string& strName, const std::string& strDes,
                   const std::string& strPack);
  void OnClickItem();
};
