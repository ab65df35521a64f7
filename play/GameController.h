#pragma once
// The play controller: starts the board, handles touch and swap, resolves lines, fires powers, hits
// cell obstacles and runs the star objective. Reached through GameController::action.
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "common/Jewel.h"
#include "common/Ulti.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "play/PressSource.h"

class CellObj;
class JewelObj;
class SpawnController;
struct BoardPlace;

class GameController : public eng::Component, public BoardEvents {
 public:
  using Power = ::Power;

  static eng::Ref<GameController> action;
  static constexpr float DROP_SPEED = 10.f;  // the jewels' fall, JewelObj::DROP_SPEED
  static constexpr float DROP_DELAY = 0.42f;
  static constexpr float START_WAIT = 1.5f;
  static constexpr float SWAP_TIME = 0.2f;
  static constexpr float SPECIAL_SPAWN_WAIT = 0.4f;
  static constexpr float CHAIN_DELAY = 0.2f;
  static constexpr float MOVE_CHECK_DELAY = 0.7f;
  static constexpr float MAX_GAME_TIME = 270.f;

  int GameState = 0;  // a Timer::GameState: PLAYING (0), PAUSE, WIN or LOST
  int CellNotEmpty = 0;
  int layeredCellsAtStart = 0;  // CellNotEmpty when the board was built
  eng::Ref<eng::SceneObject> Selector;
  eng::Ref<SpawnController> drop;
  eng::Ref<eng::SceneObject> NoSelect;
  eng::Ref<JewelObj> JewelStar;
  bool isStar = false;
  bool isShowStar = false;
  bool isAddPower = false;
  eng::Ref<JewelObj> JewelScript;
  eng::Ref<eng::SceneObject> Pointer;
  eng::Ref<eng::SceneObject> Selected;
  bool isAllowMoveJewel = true;
  bool ishold = false;

  // Start, input and swap.
  eng::Routine StartPlay();
  void JewelSelecter();  // every step of this frame's press, in order
  void backpress();
  eng::SceneObject* JewelTouchChecker(eng::Vec3 screenPos) const;
  void EnableSelector(eng::Vec3 pos);
  void DisableSelector();
  bool DistanceChecker(const eng::SceneObject& obj1, const eng::SceneObject& obj2) const;
  void RuleChecker(eng::SceneObject& obj1, eng::SceneObject& obj2);
  void SwapJewelPosition(eng::SceneObject& jewel1, eng::SceneObject& jewel2);
  void DisbaleMoveJewel();
  void EnableMoveJewel();

  // Match resolution.
  void JewelProcess(const JewelList& list1, const JewelList& list2, eng::SceneObject& obj1, eng::SceneObject& obj2);
  void JewelProcess(const JewelList& list1, eng::SceneObject& obj1);
  bool ListProcess(const JewelList& list, eng::SceneObject& obj, eng::SceneObject* obj1, int type);
  void DestroyJewel(const JewelList& list);
  void ReGroup(const JewelList& list, int type, int power, eng::Vec2 pos);
  void dropjewel();

  // Powers.
  eng::Routine SpawnJewelPower(int type, int power, eng::Vec2 pos);
  void PDestroyRow(int _x, int y);
  void PDestroyCollumn(int x, int _y);
  void PBoom(int x, int y);
  void PDestroyType(int type, eng::Vec3 pos);
  eng::Routine DestroyType(int type, eng::Vec3 pos);
  void PBonusTime();
  eng::Routine TimeInc();
  void AddBonusPower();
  void DestroyRandom();

  // Cell obstacles and the star.
  void CellRemoveEffect(int x, int y);
  std::vector<eng::Ref<CellObj>> getListCellEffect() const;
  std::vector<eng::Ref<CellObj>> getListNotEmpty() const;
  void destroynotempty();
  eng::Vec2 posUnderStar() const;
  void ShowStar();
  void WinChecker();
  int starRowsToGo() const;  // rows the star still has to come down; -1 while it is not on the board

  // Revive (the reward of the revive offer).
  void ShowRewardBasedAd();
  void successRevive();
  eng::Routine IETimeIncRevive();

  // What the board tells the controller (and what it asks).
  void layeredCellsCounted(int layeredCells) override;
  void lineFound(const JewelList& line, eng::SceneObject& jewel) override;
  void starMoved() override;
  void powerFired(JewelObj& jewel, int power) override;
  void jewelDestroyed(int x, int y) override;
  void jewelBurst() override;
  void jewelGone() override;
  void layeredCellCleared() override;
  void starPlaced(JewelObj& star) override;
  void refillBonusPower() override;
  void refillStar() override;
  bool boardHasMove() override;
  bool noMoveFound() const override;
  bool playing() const override;

  // Keyboard: a press-and-release at a board place, through the same touch handling.
  void pressAtPlace(BoardPlace place);
  PressSource& pressSource() { return press_; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  double wakeAfter() const override { return eng::kNoWake; }  // presses and keys
  void onDestroy() override;

 private:
  std::string boardName() const;
  void openPlay();
  void leaveUnplayableLevel();
  void pauseLevel();
  void resumeLevel();
  void pauseOnFocusLoss();
  void followPress(const BoardPress& press);  // one step of touch handling
  void dropPointerOffTheBoard();
  void lightLine(bool row, int fixed, int skip);
  void thunderAtCell(int x, int y);
  static bool addClockSecond();
  PressSource press_;
  eng::Vec2 starLastPlace_;  // where the star stood when it left the board
};
