#include "flow/BoardFreeze.h"

#include <algorithm>

#include "engine/world.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/GameController.h"
#include "services/GameConfig.h"

eng::Ref<BoardFreeze> BoardFreeze::Instance;

namespace {
BoardFreeze* owner(const eng::Component& caller) {
  BoardFreeze* freeze = BoardFreeze::Instance.get();
  if (!freeze || caller.world().sceneName() != "PlayScene") return nullptr;
  return freeze;
}
}  // namespace

void BoardFreeze::awake() { Instance = this; }

void BoardFreeze::onDestroy() {
  if (Instance == this) Instance.reset();
}

void BoardFreeze::take(eng::Component& caller, Kind kind, std::function<void()> onBack) {
  if (BoardFreeze* freeze = owner(caller)) freeze->takeHold(caller, kind, std::move(onBack));
}

void BoardFreeze::release(eng::Component& caller) {
  if (BoardFreeze* freeze = owner(caller)) freeze->releaseHold(caller);
}

bool BoardFreeze::has(Kind kind) const {
  return std::any_of(holds_.begin(), holds_.end(), [kind](const Hold& h) { return h.kind == kind; });
}

void BoardFreeze::dropDeadOwners() {
  std::erase_if(holds_, [](const Hold& h) { return !h.owner; });
}

void BoardFreeze::takeHold(eng::Component& caller, Kind kind, std::function<void()> onBack) {
  dropDeadOwners();
  bool menuBefore = has(Kind::Menu);
  std::erase_if(holds_, [&](const Hold& h) { return h.owner.get() == &caller; });
  if (holds_.empty()) freeze();
  holds_.push_back({eng::Ref<eng::Component>(caller), kind, std::move(onBack)});
  applyState();
  applyBanner(menuBefore);
}

void BoardFreeze::releaseHold(eng::Component& caller) {
  bool menuBefore = has(Kind::Menu);
  size_t count = holds_.size();
  std::erase_if(holds_, [&](const Hold& h) { return h.owner.get() == &caller || !h.owner; });
  if (holds_.size() == count) return;
  applyState();
  applyBanner(menuBefore);
  if (holds_.empty()) thaw();
}

bool BoardFreeze::backToTopmost() {
  dropDeadOwners();
  if (holds_.empty()) return false;
  std::function<void()> back = holds_.back().onBack;  // the close path may release the hold
  if (back) back();
  return true;
}

void BoardFreeze::openWithLastRelease() {
  before_.clockAllowed = true;
  before_.blockerShown = false;
}

// The clock, the jewels and the blocker as the first hold finds them; then all three held.
void BoardFreeze::freeze() {
  TimerUpdate* clock = TimerUpdate::Instance.get();
  GameController* controller = GameController::action.get();
  before_.clockAllowed = !clock || clock->bIsAllowUpdateTick;
  before_.movesAllowed = !controller || controller->isAllowMoveJewel;
  before_.blockerShown = controller && controller->NoSelect && controller->NoSelect->activeSelf();
  if (clock) clock->disableUpdateTick();
  if (controller) {
    controller->DisbaleMoveJewel();
    if (controller->NoSelect) controller->NoSelect->setActive(true);
  }
}

// Only as they were, and only while the level is still being played: the end of a level keeps its freeze.
void BoardFreeze::thaw() {
  Timer* timer = Timer::timer.get();
  GameController* controller = GameController::action.get();
  if ((timer && timer->levelEnding()) || !controller || controller->GameState != Timer::PLAYING) return;
  if (TimerUpdate* clock = TimerUpdate::Instance.get(); clock && before_.clockAllowed) clock->enableUpdateTick();
  if (before_.movesAllowed) controller->EnableMoveJewel();
  if (controller->NoSelect && !before_.blockerShown) controller->NoSelect->setActive(false);
}

// PAUSE while a pause hold is taken; PLAYING again once none is. WIN and LOST are never touched.
void BoardFreeze::applyState() {
  GameController* controller = GameController::action.get();
  if (!controller) return;
  int& state = controller->GameState;
  if (has(Kind::Pause) && state == Timer::PLAYING) state = Timer::PAUSE;
  else if (!has(Kind::Pause) && state == Timer::PAUSE) state = Timer::PLAYING;
}

// A menu panel takes the banner's place while it is shown.
void BoardFreeze::applyBanner(bool menuHeldBefore) {
  bool menuHeld = has(Kind::Menu);
  if (menuHeld == menuHeldBefore) return;
  if (GameConfig* config = GameConfig::Instance()) config->ShowBanner(!menuHeld);
}
