#pragma once
// The move finder (a swap that makes a line, kept for the hint, refreshed every 5 s) and the hints
// with their offer panel.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class UiText;
}
class JewelObj;

class Supporter : public eng::Component {
 public:
  static constexpr float SEARCH_PERIOD = 5.f;
  static constexpr int HINTS_AT_START = 2;
  static constexpr int HINTS_PER_VIDEO = 10;

  static eng::Ref<Supporter> sp;

  // Move finder.
  bool isNomove = false;
  std::array<eng::Vec2, 2> AvaiableMove{};       // [0] the jewel that moves, [1] its partner
  std::array<eng::Ref<JewelObj>, 2> AvaiableObj{};
  float SP_DELAY = SEARCH_PERIOD;
  std::vector<eng::Vec2> vtmplist;
  eng::Ref<JewelObj> obj;

  // Hints.
  int m_iHintNum = HINTS_AT_START;
  eng::Ref<eng::UiText> txHint;
  eng::Ref<eng::SceneObject> objMenuAskHint;
  eng::Ref<eng::SceneObject> objTxContain1;
  eng::Ref<eng::SceneObject> objBtnNoThank1;
  eng::Ref<eng::SceneObject> objBtnYes1;
  eng::Ref<eng::SceneObject> objTxContain2;
  eng::Ref<eng::SceneObject> objBtnOk2;

  bool isNoMoreMove();  // true when the board offers a move
  JewelObj* MoveChecker(int x, int y, JewelObj& obj);
  std::vector<eng::Vec2> getListPos(int x, int y);
  void RefreshTime();

  void UpdateHintText();
  void PlaySuggestionAnim();
  void StopSuggestionAnim();
  void showMenuAskHint();
  void hideMenuAskHint();
  void ShowRewardedAd();
  void showResultNotifSecondaryAds_False();
  void WatchVideoSuccessful();

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  double wakeAfter() const override;
  void onDisable() override;
  void onDestroy() override;
};
