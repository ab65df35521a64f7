#pragma once
// The more-games list: one row per app of the cached list, rebuilt from the more-games storage each time it
// opens, so pictures that arrived in the meantime show. One instance lives for the whole run.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "engine/world.h"

class MoreGameController : public eng::Component {
 public:
  static eng::Ref<MoreGameController> Instance;
  static constexpr float ROW_HEIGHT = 170;
  static constexpr float EXTRA_HEIGHT = 110;  // the content's margins, above the first row and below the last

  eng::Ref<eng::UiText> m_txVersion;
  eng::World::Template prefMGItem;  // one row, carrying an MGItemManager
  eng::Ref<eng::SceneObject> m_pRectContent;  // the rows' parent, the content of m_pScrollView
  eng::Ref<eng::UiScrollRect> m_pScrollView;
  std::vector<eng::Ref<eng::SceneObject>> arrObjComponent;  // shown and hidden together

  void EnableMoreGame();
  void OpenMoreGame();
  void DisableMoreGame();
  void ClearContent();

 protected:
  void awake() override;
  void start() override;

 private:
  void setContentHeight(float height);
  int cachedRows();

  std::string m_strCountedList;  // the cached text cachedRows() last parsed
  int m_nCountedRows = 0;
};
