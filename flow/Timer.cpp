#include "flow/Timer.h"

#include <algorithm>
#include <cmath>

#include "flow/DataLoader.h"

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui_tree.h"
#include "engine/world.h"
#include "flow/PLayerInfo.h"
#include "flow/SoundController.h"
#include "flow/TimerUpdate.h"
#include "play/GameController.h"
#include "services/ButtonActionController.h"
#include "services/GameConfig.h"
#include "services/HelpManager.h"

eng::Ref<Timer> Timer::timer;

namespace {
constexpr float kWarnBelowSeconds = 30.f;
constexpr float kHelpDelay = 1.8f;

// Seconds as a countdown shows them: rounded up, so that 0:00 comes with the end of the time.
int wholeSecondsLeft(float time) { return time > 0 ? int(std::ceil(time)) : 0; }

ButtonActionController* navigation() {
  auto* click = ButtonActionController::Click.get();
  if (!click) eng::Log::warning("No ButtonActionController in this run: the button does nothing");
  return click;
}
}  // namespace

void Timer::awake() { timer = this; }

void Timer::start() {
  if (auto* config = GameConfig::Instance()) config->ShowBanner(true);
  show(objHand_Effect, false);
  _time = GameTime;
  setBar(0);
  showSeconds(GameTime);  // the time the level gives, while the bar waits for play to open
  if (helpWaiting()) startRoutine(IEShowHelp(), "IEShowHelp");
}

// The rules on Arcade level 1, and the first lock or ice: the scene gives the help panel the pages it has
// for this level.
bool Timer::helpWaiting() const {
  const eng::SceneObject* panel = objMenuHelp.get();
  const HelpManager* help = panel ? panel->getComponent<HelpManager>() : nullptr;
  if (help) return !help->arrSpriteGUI.empty();
  return isArcadeMode() && PLayerInfo::MapPlayer.Level == 1;
}

eng::Routine Timer::IEShowHelp() {
  co_await eng::WaitSeconds{kHelpDelay};
  show(objMenuHelp, true);
}

void Timer::SpecialJewelMet(int power) {
  if (ending_ || state() != PLAYING || !objMenuHelpPower || objMenuHelpPower->activeSelf()) return;
  if (objMenuHelp && objMenuHelp->activeSelf()) return;  // one help at a time: this one comes next time
  auto* help = objMenuHelpPower->getComponent<HelpManager>();
  for (const PowerHelp& entry : arrPowerHelp) {
    if (std::find(entry.powers.begin(), entry.powers.end(), power) == entry.powers.end()) continue;
    if (!help || eng::prefs().getInt(entry.seenKey, 0) == 1) return;
    eng::prefs().setInt(entry.seenKey, 1);
    help->SetPages({entry.page}, {entry.caption});
    show(objMenuHelpPower, true);
    return;
  }
}

int Timer::state() const {
  auto* controller = GameController::action.get();
  return controller ? controller->GameState : PLAYING;
}

void Timer::setState(GameState s) {
  if (auto* controller = GameController::action.get()) controller->GameState = s;
}

void Timer::show(const eng::Ref<eng::SceneObject>& obj, bool on) {
  if (obj) obj->setActive(on);
}

void Timer::setBar(float amount) {
  if (Timebar) Timebar->fillAmount = amount;
  if (m_pScrollBar) m_pScrollBar->value = amount;
}

void Timer::timebarprocess(float time) {
  setBar(_time > 0 ? time / _time : 0.f);
  showSeconds(time);
}

void Timer::showSeconds(float time) {
  eng::UiText* text = txSeconds.get();
  if (!text) return;
  int left = wholeSecondsLeft(time);
  text->text = eng::format("{}:{:02}", left / 60, left % 60);
}

void Timer::TimeTick(bool b) {
  if (update) update->setEnabled(b && isArcadeMode());
}

void Timer::Tick() {
  bool playing = state() == PLAYING;
  if (GameTime > 0 && playing) {
    GameTime -= world().time().delta;
    timebarprocess(GameTime);
    show(objTimebarWarn, GameTime < kWarnBelowSeconds);
    return;
  }
  if (!playing) return;
  if (!bIsRevived && isArcadeMode()) {
    bIsRevived = true;
    show(ReviveMenuUI, true);
    return;
  }
  setState(LOST);
  GameTime = 0;
  Lost();
  if (update) update->setEnabled(false);
}

// A quarter of the time the bar takes to move by one window pixel, the warning, the clock running out.
double Timer::untilTickMatters() const {
  if (state() != PLAYING) return eng::kNoWake;
  if (GameTime <= 0) return 0;
  double soonest = GameTime;
  if (GameTime > kWarnBelowSeconds) soonest = std::min(soonest, double(GameTime - kWarnBelowSeconds));
  float pixels = 0;
  if (Timebar) pixels = std::max(pixels, eng::uiScreenRect(Timebar->object()).w);
  if (m_pScrollBar) {
    eng::PixelRect bar = eng::uiScreenRect(m_pScrollBar->object());
    pixels = std::max({pixels, bar.w, bar.h});
  }
  if (pixels > 0) soonest = std::min(soonest, double(_time) / pixels / 4);
  if (txSeconds) soonest = std::min(soonest, double(GameTime) - (wholeSecondsLeft(GameTime) - 1));
  return soonest;
}

// The pause panel's hold (BoardFreeze) pauses the board and its release resumes it. While the win or loss
// sequence runs there is nothing to pause: resuming would reopen a finished board.
void Timer::Pause() {
  clickSound();
  if (state() != PLAYING || ending_) return;
  show(PauseUI, true);
}

void Timer::Resume() {
  clickSound();
  if (state() != PAUSE) return;
  show(PauseUI, false);
}

void Timer::Restart() {
  auto* click = navigation();
  if (!click) return;
  if (!isArcadeMode()) {
    click->ClassicScene(1);
    return;
  }
  if (auto* info = PLayerInfo::Info.get()) info->Score = 0;
  click->ArcadeScene(PLayerInfo::MapPlayer);
}

void Timer::Home() {
  if (auto* click = navigation()) click->SelectMap(PLayerInfo::MODE);
}

void Timer::Next() {
  if (auto* click = navigation()) click->SelectMap(MODE_ARCADE);
}

void Timer::NextLevel_PlayScene() {
  const int level = PLayerInfo::MapPlayer.Level;
  if (level >= GameConfig::LEVEL_MAX || level < 1) return;
  DataLoader::LoadRecordsIfMissing();  // a level opened without a map visit
  // Records are numbered from 0 and levels from 1: index Level is the next level.
  if (size_t(level) >= DataLoader::MyData.size()) return;
  if (auto* click = navigation()) click->ArcadeScene(DataLoader::MyData[size_t(level)]);
}

void Timer::Music(eng::UiButton* button) {
  if (auto* click = navigation()) click->BMusic(button);
}

void Timer::Sound(eng::UiButton* /*button*/) {}

void Timer::ShowAdsNow(ShowAdsMenu eType) {
  if (auto* config = GameConfig::Instance()) config->ShowInterstitialAds(eType);
}

bool Timer::IsShowRateAtLevel() const {
  if (eng::prefs().getInt("SetNerverRate", 0) == 1) return false;
  int level = PLayerInfo::MapPlayer.Level;
  return level == 20 || (level > 0 && level % 50 == 0);
}

void Timer::DisableJewel(bool b) {
  auto* spawner = JewelSpawner::spawn.get();
  if (!spawner) return;
  forEachColumnMajor([&](int x, int y) {
    JewelObj* jewel = spawner->JewelGribScript[size_t(x)][size_t(y)].get();
    if (!jewel) return;
    if (b && jewel->jewel.JewelType == kStarJewelType) return;
    if (jewel->jewel.JewelPower == 0) jewel->JewelDisable();
  });
}
