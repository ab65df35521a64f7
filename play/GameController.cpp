// The play controller: start of play, touch handling and the swap.
#include "play/GameController.h"

#include <string>

#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "common/PlayMode.h"
#include "common/RunState.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "flow/MapWorld.h"
#include "flow/PLayerInfo.h"
#include "flow/BoardFreeze.h"
#include "flow/Timer.h"
#include "play/BoardInvariant.h"
#include "play/EffectSpawner.h"
#include "play/Supporter.h"
#include "services/ButtonActionController.h"

eng::Ref<GameController> GameController::action;

namespace {
bool namedJewel(const eng::SceneObject& object) { return object.name().find("Jewel") != std::string::npos; }
}  // namespace

void GameController::awake() {
  action = this;
  // --set debug_board_checks=true checks the board's bookkeeping every frame.
  if (eng::settings().boolean("debug_board_checks")) setBoardInvariantChecks(true);
}

void GameController::onDestroy() {
  if (action == this) action.reset();
}

void GameController::start() { startRoutine(StartPlay(), "StartPlay"); }

void GameController::update() {
  JewelSelecter();
  backpress();
  if (world().input().focusLost) pauseOnFocusLoss();
  if (boardInvariantChecks())
    if (std::optional<std::string> broken = checkBoardInvariant()) eng::Log::error("Board invariant: " + *broken);
}

eng::Routine GameController::StartPlay() {
  GribManager* grid = GribManager::cell.get();
  eng::RoutineHandle build;
  if (grid) build = grid->startRoutine(grid->GribMapCreate(boardName()), "GribMapCreate");
  if (grid && !runState.levelError.empty()) {  // the level file is missing or broken: nothing to play
    leaveUnplayableLevel();
    co_return;
  }
  co_await eng::WaitSeconds{START_WAIT};
  // The build waits frames as well as seconds: where the first frames are long (a slow machine, the pictures
  // made for the window) it may still be going, and play opens when it ends.
  co_await build;
  // A level that could not be built, or was skipped, never opens for play.
  if (!GribManager::cell || !GribManager::cell->isBoardReady) co_return;
  if (EffectSpawner* effects = EffectSpawner::effect.get())
    effects->startRoutine(effects->ComboTick(), "ComboTick");
  openPlay();
}

// Back to its world's map in Arcade mode, home in Classic mode. The map shown last need not be the level's
// world's: a level opened from the command line, or reached with the next-level button past a world's end.
void GameController::leaveUnplayableLevel() {
  eng::Log::info("Leaving the play scene: the level has no board");
  ButtonActionController* click = ButtonActionController::Click.get();
  if (!click) return;
  if (const MapWorld* own = mapWorldOfLevel(PLayerInfo::MapPlayer.Level); own && isArcadeMode())
    eng::prefs().setString(ButtonActionController::KEY_CUR_MAP_SCENE, own->scene);
  click->SelectMap(PLayerInfo::MODE);
}

// A press on a button (the hint control, pause) is the UI's, not the board's, and never comes here: were it
// the board's, a press and release within one frame would end the hint its own click had just started.
void GameController::JewelSelecter() {
  for (const BoardPress& press : press_.next(world().input())) followPress(press);
}

void GameController::followPress(const BoardPress& press) {
  if (press.began && isAllowMoveJewel) {
    ishold = true;
    if (!Pointer) Pointer = JewelTouchChecker({press.screen.x, press.screen.y, 0});
    if (Supporter* finder = Supporter::sp.get()) finder->StopSuggestionAnim();
    if (Pointer && !namedJewel(*Pointer)) Pointer.reset();
  } else if (press.held && ishold && isAllowMoveJewel && Pointer) {
    dropPointerOffTheBoard();
    if (!Pointer) return;
    EnableSelector(Pointer->position());
    Selected = JewelTouchChecker({press.screen.x, press.screen.y, 0});
    eng::SceneObject* selected = Selected.get();
    if (selected && selected != Pointer.get() && namedJewel(*selected)) {
      if (DistanceChecker(*Pointer, *selected)) {
        RuleChecker(*Pointer, *selected);
        Pointer.reset();
        Selected.reset();
        if (Selector) Selector->setActive(false);
      } else {
        Pointer = selected;
        Selected.reset();
        EnableSelector(Pointer->position());
      }
    }
  } else if (press.ended) {
    ishold = false;
  }
}

// A selected jewel that has left the board since (matched, gathered) counts as no selection.
void GameController::dropPointerOffTheBoard() {
  eng::SceneObject* pointer = Pointer.get();
  JewelObj* jewel = pointer ? pointer->getComponent<JewelObj>() : nullptr;
  if (jewel && jewel->onTheBoard()) return;
  Pointer.reset();
  if (Selector) Selector->setActive(false);
}

// The back key, or a gamepad's Start, acts on the top-most panel through its own close path (the pause panel
// resumes, the revive offer is declined, the help closes); with no panel up it pauses.
void GameController::backpress() {
  for (const eng::KeyEvent& e : world().input().keyEvents()) {
    if (e.key != eng::Key::Back && e.key != eng::Key::Pause) continue;
    if (BoardFreeze* freeze = BoardFreeze::Instance.get(); freeze && freeze->backToTopmost()) continue;
    if (GameState == Timer::PLAYING)
      pauseLevel();
    else if (GameState == Timer::PAUSE)
      resumeLevel();
  }
}

eng::SceneObject* GameController::JewelTouchChecker(eng::Vec3 screenPos) const {
  eng::Camera* camera = world().mainCamera();
  if (!camera) return nullptr;
  eng::Vec3 p = camera->screenToWorld(screenPos.xy());
  eng::Collider2D* hit = world().pointTest(p.xy());
  return hit ? &hit->object() : nullptr;
}

void GameController::EnableSelector(eng::Vec3 pos) {
  eng::SceneObject* selector = Selector.get();
  if (!selector) return;
  selector->setPosition({pos.x, pos.y, selector->position().z});
  selector->setActive(true);
}

void GameController::DisableSelector() {
  if (Selector) Selector->setActive(false);
  isAllowMoveJewel = false;
}

bool GameController::DistanceChecker(const eng::SceneObject& obj1, const eng::SceneObject& obj2) const {
  const JewelObj* a = obj1.getComponent<JewelObj>();
  const JewelObj* b = obj2.getComponent<JewelObj>();
  return a && b && eng::distance(a->jewel.JewelPosition, b->jewel.JewelPosition) <= 1.0f;
}

void GameController::RuleChecker(eng::SceneObject& obj1, eng::SceneObject& obj2) {
  JewelObj* a = obj1.getComponent<JewelObj>();
  JewelObj* b = obj2.getComponent<JewelObj>();
  if (!a || !b || !a->onTheBoard() || !b->onTheBoard()) return;
  eng::Vec2 placeA = a->jewel.JewelPosition;
  eng::Vec2 placeB = b->jewel.JewelPosition;
  int kindA = a->jewel.JewelType;
  int kindB = b->jewel.JewelType;
  JewelList list1 = Ulti::ListPlus(a->GetCollumn(placeB, kindA, nullptr), a->GetRow(placeB, kindA, nullptr), a);
  JewelList list2 = Ulti::ListPlus(b->GetCollumn(placeA, kindB, nullptr), b->GetRow(placeA, kindB, nullptr), b);

  bool star = kindA == kStarJewelType || kindB == kStarJewelType;
  bool magic = kindA == kMagicJewelType || kindB == kMagicJewelType;
  if ((star && magic) || (list1.size() <= 2 && list2.size() <= 2 && !magic)) {
    a->SetBackAnimation(obj2);
    b->SetBackAnimation(obj1);
    return;
  }
  eng::Vec2 to1 = obj2.localPosition.xy();
  eng::Vec2 to2 = obj1.localPosition.xy();
  Ulti::MoveTo(obj1, to1, SWAP_TIME);
  Ulti::MoveTo(obj2, to2, SWAP_TIME);
  SwapJewelPosition(obj1, obj2);
  JewelProcess(list1, list2, obj1, obj2);
  // Only once both lines are resolved: a winning star leaves the board, and its partner's line with it.
  if (kindA == kStarJewelType || kindB == kStarJewelType) WinChecker();
}

void GameController::SwapJewelPosition(eng::SceneObject& jewel1, eng::SceneObject& jewel2) {
  JewelObj* a = jewel1.getComponent<JewelObj>();
  JewelObj* b = jewel2.getComponent<JewelObj>();
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  if (!a || !b || !spawner) return;
  std::swap(a->jewel.JewelPosition, b->jewel.JewelPosition);
  BoardPlace pa = toPlace(a->jewel.JewelPosition);
  BoardPlace pb = toPlace(b->jewel.JewelPosition);
  spawner->JewelGrib[pa.x][pa.y] = jewel1;
  spawner->JewelGrib[pb.x][pb.y] = jewel2;
  spawner->JewelGribScript[pb.x][pb.y] = b;
  spawner->JewelGribScript[pa.x][pa.y] = a;
}

void GameController::DisbaleMoveJewel() { isAllowMoveJewel = false; }
void GameController::EnableMoveJewel() { isAllowMoveJewel = true; }

void GameController::pressAtPlace(BoardPlace place) {
  eng::Camera* camera = world().mainCamera();
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  if (!camera || !spawner || !spawner->JewelParent || !onBoard(place.x, place.y)) return;
  eng::Vec3 at = spawner->JewelParent->worldMatrix().apply({float(place.x), float(place.y), 0});
  press_.pressAt(camera->worldToScreen(at));
}
