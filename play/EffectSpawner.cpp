// Score, combo and energy of play.
#include "play/EffectSpawner.h"

#include <charconv>
#include <string>

#include "common/PlayMode.h"
#include "engine/camera.h"
#include "engine/canvas_fit.h"
#include "engine/scope_guard.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/GameController.h"

eng::Ref<EffectSpawner> EffectSpawner::effect;

namespace {
// 21 jewels fill the bar. Each is worth ten steps of 1/210, so the bar takes ten frames to show
// one jewel.
constexpr float kEnergyPerJewel = 1.f / 21.f;
constexpr float kEnergyStep = 1.f / 210.f;
constexpr int kThunderAt = 21;
constexpr int kBonusPowerAt = 32;

// The whole text has to be a number: "1200" gives 1200, while an empty text or "12a" gives 0.
int64_t shownNumber(const eng::UiText& text) {
  int64_t value = 0;
  const std::string& s = text.text;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc{} && end == s.data() + s.size() ? value : 0;
}
}  // namespace

void EffectSpawner::awake() {
  effect = this;
  JewelCrashArray = {};
}

void EffectSpawner::onDestroy() {
  if (effect == this) effect.reset();
}

// Scores one jewel: 10 points with no combo, 40 at a combo count of 3. Arcade adds them at once,
// but only while playing. Classic hands them to the score bar, which adds them over the following
// frames and stops at the target; the next jewel scored after that starts the level-up.
void EffectSpawner::ScoreInc(eng::Vec3 pos) {
  int points = 10 * ComboCount + 10;
  PLayerInfo* info = PLayerInfo::Info.get();
  GameController* controller = GameController::action.get();
  bool playing = controller && controller->GameState == Timer::PLAYING;
  if (isArcadeMode()) {
    if (playing && info) info->Score += points;
    BonusEffect();
    MiniStar(pos);
  } else if (info) {
    if (info->Score < Timer::ClassicTarget(PLayerInfo::MapPlayer.Level)) {
      if (Timer* timer = Timer::timer.get()) timer->ScoreBarProcess(points);
    } else if (playing) {
      if (Timer* timer = Timer::timer.get()) timer->ClassicLvUp();
    }
  }
  ScoreEff(points, pos);
  if (info) SetScore(info->Score);
}

void EffectSpawner::ContinueCombo() { ComboCountdown = REFRESH_COMBO_TIME; }

void EffectSpawner::ComBoInc() { ComboCount++; }

// Runs the combo window down and clears the count on the frame after it ends. ContinueCombo() has
// to refill the window for a count to last; a count raised with no window open is cleared on the
// next pass.
eng::Routine EffectSpawner::ComboTick() {
  for (;;) {
    if (ComboCountdown > 0)
      ComboCountdown -= world().time().delta;
    else
      ComboCount = 0;
    // Every frame, but with work of its own only when the window runs out (or a count is left to clear).
    double quiet = ComboCountdown > 0 ? ComboCountdown : (ComboCount == 0 ? eng::kNoWake : 0);
    co_await eng::NextFrame{quiet};
  }
}

void EffectSpawner::BonusEffect() {
  ThunderCount++;
  PowerCount++;
  EnergyStack += kEnergyPerJewel;
  EnergyInc();
  // The 21st jewel sets off the random destruction and starts the bar over.
  if (ThunderCount >= kThunderAt) {
    if (GameController* controller = GameController::action.get()) controller->DestroyRandom();
    ThunderCount = 0;
    if (Energy) Energy->fillAmount = 0;
    // Emptying the stack also ends a running IEEnergyInc() at its next test, so the cleared bar
    // does not fill again from old energy.
    EnergyStack = 0;
  }
  // Counted apart from the thunder, so the two rewards fall on different jewels, such as the 21st
  // and the 32nd. Only a flag is raised here.
  if (PowerCount >= kBonusPowerAt) {
    PowerCount = 0;
    if (GameController* controller = GameController::action.get()) controller->isAddPower = true;
  }
}

void EffectSpawner::EnergyInc() {
  // One routine at a time drains the stack; jewels that come meanwhile just add to EnergyStack,
  // and the running loop picks that up.
  if (!isEnergyInc) startRoutine(IEEnergyInc(), "IEEnergyInc");
}

eng::Routine EffectSpawner::IEEnergyInc() {
  isEnergyInc = true;
  // The guard lowers the flag however the routine ends; left raised, it would keep EnergyInc()
  // from starting another.
  eng::ScopeGuard done{[this] { isEnergyInc = false; }};
  for (bool first = true;; first = false) {
    // A full bar wraps to empty before the next step, but not on the first pass.
    if (!first && Energy && Energy->fillAmount == 1.f) Energy->fillAmount = 0;
    // Half a step of tolerance: ten float steps of 1/210 do not add up to exactly 1/21.
    if (EnergyStack <= kEnergyStep * 0.5f) break;
    if (Energy) Energy->fillAmount += kEnergyStep;
    EnergyStack -= kEnergyStep;
    co_await eng::NextFrame{};
  }
  // Drops the small rounding remainder, so that it does not build up from run to run.
  EnergyStack = 0;
}

void EffectSpawner::SetScore(int64_t _score) {
  // The earlier count is stopped first, or two routines would write the same text in turn. The new
  // one starts from the number then shown, so the display does not jump.
  stopRoutine("CountTo");
  startRoutine(CountTo(_score), "CountTo");
}

eng::Routine EffectSpawner::CountTo(int64_t target) {
  if (!Score) co_return;
  int64_t start = shownNumber(*Score);
  for (float timer = 0; timer < duration; timer += world().time().delta) {
    // The step is a share of the whole distance: from 100 to 200, halfway through the duration, it
    // is 50 and the text reads 150. A lower target counts down in the same way.
    auto step = int64_t(double(target - start) * double(timer / duration));
    // The label is looked up again after each wait, as it may have gone in the meantime.
    if (eng::UiText* text = Score.get()) text->text = std::to_string(start + step);
    co_await eng::NextFrame{};
  }
  // The loop ends without having shown the full distance, so the exact target is written here.
  if (eng::UiText* text = Score.get()) text->text = std::to_string(target);
}

void EffectSpawner::SetLevel(int lv) {
  if (level) level->text = std::to_string(lv);
}

void EffectSpawner::SetBest(int bestscore) {
  if (best) best->text = std::to_string(bestscore);
}

// Takes the bar's canvas position to screen pixels and from there into the world, flattened to z 0
// for effects on the board's side. Without a camera or a bar the result is the origin.
eng::Vec3 EffectSpawner::energyWorldPosition() const {
  eng::Camera* camera = world().mainCamera();
  eng::UiImage* bar = Energy.get();
  if (!camera || !bar) return {};
  eng::Vec3 design = bar->object().position();
  eng::Vec2 screen = eng::CanvasFit::forScreen(world().screenSize()).toScreen(design.xy());
  eng::Vec3 at = camera->screenToWorld(screen);
  return {at.x, at.y, 0};
}
