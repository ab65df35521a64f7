// The sequences that end a level: the Arcade win, the loss, the Classic score bar and level-up.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/scope_guard.h"
#include "flow/PLayerInfo.h"
#include "flow/SoundController.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "services/ButtonActionController.h"
#include "services/GameConfig.h"

namespace {
constexpr int kPointsPerSecond = 500;
constexpr int kScoreBarStep = 10;

bool hasPower(const JewelList& list, std::initializer_list<Power> powers) {
  return std::any_of(list.begin(), list.end(), [&](const eng::Ref<JewelObj>& j) {
    return j && std::find(powers.begin(), powers.end(), j->jewel.JewelPower) != powers.end();
  });
}

// Destroys (and so fires) the listed jewels of these powers that still stand on the board.
void fireListed(const JewelList& list, std::initializer_list<Power> powers) {
  auto* spawner = JewelSpawner::spawn.get();
  if (!spawner) return;
  for (const auto& ref : list) {
    JewelObj* jewel = ref.get();
    if (!jewel || std::find(powers.begin(), powers.end(), jewel->jewel.JewelPower) == powers.end()) continue;
    if (spawner->CheckJewelBelongList(jewel)) jewel->Destroy();
  }
}

// Jewel objects left under the jewel layer that no longer stand on the board.
void removeLeftoverJewels() {
  auto* spawner = JewelSpawner::spawn.get();
  if (!spawner || !spawner->JewelParent) return;
  eng::SceneObject& layer = *spawner->JewelParent;
  for (size_t i = 0; i < layer.childCount(); ++i) {
    eng::SceneObject* child = layer.child(i);
    auto* jewel = child ? child->getComponent<JewelObj>() : nullptr;
    if (jewel && !spawner->CheckJewelBelongList(jewel)) layer.world().destroy(*child);
  }
}

JewelList specialJewels() {
  auto* spawner = JewelSpawner::spawn.get();
  return spawner ? spawner->GetListSpecialJewels() : JewelList{};
}

int64_t runningScore() {
  auto* info = PLayerInfo::Info.get();
  return info ? info->Score : 0;
}

void addScore(int points) {
  if (auto* info = PLayerInfo::Info.get()) info->Score += points;
}

void playSound(void (SoundController::*clip)()) {
  if (auto* sound = SoundController::Sound.get()) (sound->*clip)();
}
}  // namespace

void Timer::showScore() {
  if (auto* effect = EffectSpawner::effect.get()) effect->SetScore(runningScore());
}

// ---- Classic ----

void Timer::ScoreBarProcess(int score) {
  ScoreStack += score;
  if (startplus) return;
  startplus = true;
  startRoutine(IEScoreBar(), "IEScoreBar");
}

eng::Routine Timer::IEScoreBar() {
  eng::ScopeGuard done{[this] { startplus = false; }};
  while (ScoreStack > 0 && state() == PLAYING) {
    ScoreStack -= kScoreBarStep;
    auto* info = PLayerInfo::Info.get();
    if (!info) break;
    int64_t target = ClassicTarget(PLayerInfo::MapPlayer.Level);
    if (info->Score + kScoreBarStep >= target) {
      info->Score = target;  // what is left on the stack is dropped
      break;
    }
    info->Score += kScoreBarStep;
    setBar(target > 0 ? float(double(info->Score) / double(target)) : 0.f);
    co_await eng::NextFrame{};
  }
}

void Timer::ClassicLvUp() {
  ending_ = true;
  setState(WIN);
  show(NoSelect, true);
  startRoutine(IEClassicLvUp(), "IEClassicLvUp");
}

eng::Routine Timer::IEClassicLvUp() {
  int level = PLayerInfo::MapPlayer.Level;
  DisableJewel(true);
  if (level % 2 == 0) ShowAdsNow(ShowAdsMenu::UpLevel);
  if (auto* config = GameConfig::Instance())
    config->GAnalytic_HitEvent_LevelComplete(eng::deviceModel() + "_Classic_Complete_" + std::to_string(level));
  co_await eng::WaitSeconds{1.f};
  if (auto* click = ButtonActionController::Click.get()) click->ClassicScene(level + 1);
}

// ---- Arcade win ----

void Timer::Win() {
  if (winSequence_.running()) return;
  ending_ = true;
  show(NoSelect, true);
  show(objTimebarWarn, false);
  if (update) update->bIsAllowUpdateTick = false;
  eng::Log::info("WIN");
  winSequence_ = startRoutine(IEWin(), "IEWin");
}

// The state stays PLAYING until the end, so the points of the fired jewels still count.
eng::Routine Timer::IEWin() {
  // Level-complete banner.
  show(objTxLevelComplete, true);
  if (auto* controller = GameController::action.get()) controller->DisableSelector();
  co_await eng::WaitSeconds{2.f};
  show(objTxLevelComplete, false);

  co_await IEFireSpecialJewels();
  co_await IETimeToScore();

  // The win itself.
  co_await eng::WaitSeconds{2.f};
  setState(WIN);
  auto* controller = GameController::action.get();
  JewelObj* star = controller ? controller->JewelStar.get() : nullptr;
  if (star)
    if (auto* effect = EffectSpawner::effect.get()) effect->StarWinEffect(star->object().position());
  playSound(&SoundController::Win);
  if (star && star->object().child(0)) star->object().child(0)->setActive(false);
  co_await eng::WaitSeconds{0.5f};
  if (!IsShowRateAtLevel()) {
    ShowAdsNow(ShowAdsMenu::Win);
    co_await eng::WaitSeconds{0.5f};
  }
  if (WinUI && !WinUI->activeSelf()) WinUI->setActive(true);
}

// Fires the special jewels left on the board, group by group, again while their powers make new ones.
eng::Routine Timer::IEFireSpecialJewels() {
  JewelList list = specialJewels();
  do {
    // Counted before anything fires: a group the earlier powers wiped out still gets its wait.
    bool magic = hasPower(list, {Power::MAGIC});
    bool boom = hasPower(list, {Power::BOOM});
    bool lighting = hasPower(list, {Power::ROW_LIGHTING, Power::COLLUMN_LIGHTING});
    if (magic) {
      fireListed(list, {Power::MAGIC});
      co_await eng::WaitSeconds{1.5f};
    }
    if (boom) {
      fireListed(list, {Power::BOOM});
      co_await eng::WaitSeconds{1.5f};
    }
    if (lighting) {
      fireListed(list, {Power::ROW_LIGHTING, Power::COLLUMN_LIGHTING});
      co_await eng::WaitSeconds{1.5f};
    }
    co_await eng::WaitSeconds{0.5f};
    removeLeftoverJewels();
    list = specialJewels();
    co_await eng::WaitSeconds{0.5f};
  } while (!list.empty());
}

// Time bonus: 500 points a second, one second a frame, then the fraction.
eng::Routine Timer::IETimeToScore() {
  show(objTxBonusTime, true);
  co_await eng::WaitSeconds{1.7f};
  show(objTxBonusTime, false);
  float count = GameTime;
  // The "+500" rides the draining bar only while it drains: it must not stay on the empty bar.
  show(objHand_Effect, true);
  eng::ScopeGuard hideHand{[this] { show(objHand_Effect, false); }};
  while (count >= 1.f) {
    addScore(kPointsPerSecond);
    showScore();
    count -= 1.f;
    timebarprocess(count);
    co_await eng::NextFrame{};
  }
  addScore(int(std::max(count, 0.f) * kPointsPerSecond));
  timebarprocess(0);
  showScore();
}

// ---- Loss ----

void Timer::Lost() {
  ending_ = true;
  setState(LOST);
  show(NoSelect, true);
  show(objTimebarWarn, false);
  showScore();
  playSound(&SoundController::Lose);
  eng::Log::info("LOSE");
  startRoutine(IELost(), "IELost");
}

eng::Routine Timer::IELost() {
  DisableJewel(false);
  co_await eng::WaitSeconds{0.5f};
  ShowAdsNow(ShowAdsMenu::Lose);
  co_await eng::WaitSeconds{0.5f};
  if (LoseUI && !LoseUI->activeSelf()) LoseUI->setActive(true);
}
