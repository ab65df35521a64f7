/*
 * Plays the board by itself through simulated taps. update() first stops at a results panel, then
 * dismisses other panels, then carries on a move under way; only with no tap pending does it wait
 * for a still board and count down a thinking pause before beginMove() plans the next swap. A move
 * is one or two taps queued in taps_, at most one sent per update, while tapped_ keeps the planned
 * jewels so that a stale move can be dropped.
 */
#include "play/AutoPlayer.h"

#include <algorithm>
#include <cstdlib>

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "board/SpawnController.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "flow/MenuReviveManager.h"
#include "flow/Timer.h"
#include "play/GameController.h"

eng::Ref<AutoPlayer> AutoPlayer::bot;

namespace {
bool shown(const eng::Ref<eng::SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

bool adjacent(BoardPlace a, BoardPlace b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }
}  // namespace

void AutoPlayer::awake() {
  bot = this;
  thinkMin = float(eng::settings().number("autoplay_think_min", MIN_THINK));
  // A maximum below the minimum is lifted to it, so the range stays ordered: a minimum of 1.0 with
  // the default maximum of 0.6 gives 1.0 for both.
  thinkMax = std::max(thinkMin, float(eng::settings().number("autoplay_think_max", MAX_THINK)));
}

void AutoPlayer::onDestroy() {
  // Cleared only if it still points here, as another instance may have taken the slot since.
  if (bot == this) bot.reset();
}

bool AutoPlayer::resultsShown() {
  Timer* timer = Timer::timer.get();
  return timer && (shown(timer->WinUI) || shown(timer->LoseUI));
}

bool AutoPlayer::chooseSwap(const SwapWeights& weights, ScoredSwap& chosen) {
  std::vector<ScoredSwap> swaps = scoreSwaps(weights);
  float best = 0;
  bool found = false;
  for (const ScoredSwap& s : swaps) {
    float value = s.score + eng::random().range(0.f, PICK_NOISE);
    // The noise lets close swaps trade places: 10 + 2.8 beats 12 + 0.5. Testing found first lets
    // the opening swap in even when its value is not above the starting 0.
    if (found && value <= best) continue;
    best = value;
    chosen = s;
    found = true;
  }
  return found;
}

void AutoPlayer::update() {
  if (resultsShown()) {
    // Unscaled time, so the count goes on even if the game's time scale is slowed or stopped.
    atResults_ += world().time().unscaledDelta;
    return;
  }
  answerPanels();
  GameController* controller = GameController::action.get();
  // A press still pending in the source holds back both the next tap and the thinking pause.
  if (!controller || controller->pressSource().keyboardPressPending()) return;
  if (!taps_.empty()) {
    if (tapsStillValid() && tap(taps_.front())) {
      taps_.erase(taps_.begin());
      // A move counts once its last tap is sent, whatever the board then makes of it.
      if (taps_.empty()) ++moves_;
      return;
    }
    // One failed tap drops the rest of the move, and the same update goes on to the stillness
    // test, so a new move can be planned.
    taps_.clear();
  }
  if (!boardIsStill()) {
    // Any movement throws away the pause under way; -1 makes the next still frame draw a fresh
    // one.
    think_ = -1;
    return;
  }
  if (think_ < 0) {
    think_ = eng::random().range(thinkMin, thinkMax);
    return;
  }
  think_ -= world().time().delta;
  if (think_ > 0) return;
  think_ = -1;
  beginMove();
}

// The help panel of the first level is put away, the revive offer declined: a win counts only without one.
void AutoPlayer::answerPanels() {
  Timer* timer = Timer::timer.get();
  if (!timer) return;
  if (shown(timer->objMenuHelp)) timer->objMenuHelp->setActive(false);
  if (shown(timer->objMenuHelpPower)) timer->objMenuHelpPower->setActive(false);
  if (shown(timer->ReviveMenuUI))
    if (auto* revive = timer->ReviveMenuUI->getComponent<MenuReviveManager>()) revive->OnClickBtn_No();
}

bool AutoPlayer::boardIsStill() const {
  GameController* controller = GameController::action.get();
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  if (!controller || !spawner) return false;
  if (controller->GameState != Timer::PLAYING || !controller->isAllowMoveJewel) return false;
  if (controller->NoSelect && controller->NoSelect->activeInHierarchy()) return false;
  if (controller->drop && controller->drop->enabled()) return false;  // a drop is due
  return !spawner->m_bIsRespawning && !spawner->CheckIsJewelsMoving();
}

// Taps the two jewels of the chosen swap. A jewel still selected from before is taken into account: tapping
// its neighbour would swap with it, so the order of the taps is chosen to avoid that.
void AutoPlayer::beginMove() {
  ScoredSwap swap;
  if (!chooseSwap(weights, swap)) return;
  GameController* controller = GameController::action.get();
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  // The controller and the spawner are used without a null test because update() comes here only
  // after boardIsStill() has found both.
  JewelObj* first = spawner->jewelAt(swap.first.x, swap.first.y);
  JewelObj* second = spawner->jewelAt(swap.second.x, swap.second.y);
  if (!first || !second) return;
  tapped_ = {first->object(), second->object()};

  eng::SceneObject* selected = controller->Pointer.get();
  const JewelObj* kept = selected ? selected->getComponent<JewelObj>() : nullptr;
  // (-1, -1) stands for no selection. It cannot pass for a neighbour: even the nearest place, (0,
  // 0), is two steps away.
  BoardPlace keptAt = kept && kept->onTheBoard() ? toPlace(kept->jewel.JewelPosition) : BoardPlace{-1, -1};
  // If one jewel of the swap is already selected, tapping the other is enough. Otherwise the jewel
  // beside the selected one goes last: with (2, 3) selected and a swap of (3, 3) and (4, 3),
  // tapping (3, 3) first would swap it with (2, 3), so (4, 3) is tapped first.
  if (keptAt == swap.first)
    taps_ = {swap.second};
  else if (keptAt == swap.second)
    taps_ = {swap.first};
  else if (adjacent(keptAt, swap.first))
    taps_ = {swap.second, swap.first};
  else
    taps_ = {swap.first, swap.second};
  // The first tap goes out at once; a second one stays queued for a later update, where
  // tapsStillValid() is asked again.
  if (!tap(taps_.front())) {
    taps_.clear();
    return;
  }
  taps_.erase(taps_.begin());
  if (taps_.empty()) ++moves_;
}

// The jewels the move was planned on still stand where they stood.
bool AutoPlayer::tapsStillValid() const {
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  if (!spawner || tapped_.size() != 2) return false;
  for (const auto& object : tapped_) {
    const JewelObj* jewel = object ? object->getComponent<JewelObj>() : nullptr;
    // A jewel that has gone, left the board or started to move makes the whole plan void.
    if (!jewel || !jewel->onTheBoard() || jewel->isMove) return false;
  }
  return true;
}

// A press and release on the jewel at `place`, in screen pixels, through the controller's press source.
bool AutoPlayer::tap(BoardPlace place) {
  GameController* controller = GameController::action.get();
  JewelSpawner* spawner = JewelSpawner::spawn.get();
  eng::Camera* camera = world().mainCamera();
  JewelObj* jewel = spawner ? spawner->jewelAt(place.x, place.y) : nullptr;
  if (!controller || !camera || !jewel) return false;
  eng::Vec3 at = jewel->object().position();
  eng::Collider2D* hit = world().pointTest(at.xy());
  if (!hit || &hit->object() != &jewel->object()) return false;  // covered, or not touchable yet
  controller->pressSource().pressAt(camera->worldToScreen(at));
  return true;
}
