#include "scenes/play_panels.h"

#include <string>

#include "engine/format.h"
#include "engine/prefs.h"
#include "flow/LoseUI.h"
#include "flow/MenuReviveManager.h"
#include "flow/MusicController.h"
#include "flow/PLayerInfo.h"
#include "flow/PauseUI.h"
#include "flow/SoundController.h"
#include "flow/SoundMusicButtonControll.h"
#include "flow/Timer.h"
#include "flow/WinUI.h"
#include "services/ButtonActionController.h"
#include "services/ButtonManager.h"
#include "services/MenuRate.h"
#include "scenes/hud_art.h"
#include "scenes/hud_motion.h"
#include "scenes/hud_widgets.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

using content::ButtonColor;
using content::Icon;
using hud::label;

constexpr float kIconSize = 84;
constexpr float kPauseIconSize = 72;
constexpr float kCheerWidth = 320;  // the lose panel's few words, inside the card's border

// Runs a button of the level clock, when the scene has one.
template <class F>
std::function<void()> onTimer(F call) {
  return [call] {
    if (auto* timer = Timer::timer.get()) call(*timer);
  };
}

bool musicOff() { return eng::prefs().getInt(SoundMusicButtonControll::KEY_MUSIC, 0) == 1; }

// The pause panel's music button flips the stored switch and, so that the player hears the change,
// applies it and shows it at once.
void onMusicButton(const eng::Ref<eng::UiButton>& button) {
  auto* timer = Timer::timer.get();
  if (!timer) return;
  timer->Music(button.get());
  bool off = musicOff();
  if (auto* music = MusicController::Music.get()) off ? music->MusicOFF() : music->MusicON();
  if (button)
    if (auto* image = button->getComponent<eng::UiImage>())
      image->sprite = hud::icon(off ? Icon::MusicOff : Icon::MusicOn, kPauseIconSize);
  hud::clickSound();
}

bool effectsOff() { return eng::prefs().getInt(SoundMusicButtonControll::KEY_SOUND, 0) == 1; }

// The effects switch beside it: the stored switch flips and applies at once, and the click is heard only
// when the effects come on.
void onEffectsButton(const eng::Ref<eng::UiButton>& button) {
  ButtonActionController* navigation = ButtonActionController::Click.get();
  if (!navigation) return;
  navigation->BSound(nullptr);  // the stored switch; the picture is this button's own
  bool off = effectsOff();
  if (auto* sound = SoundController::Sound.get()) off ? sound->SoundOFF() : sound->SoundON();
  if (button)
    if (auto* image = button->getComponent<eng::UiImage>())
      image->sprite = hud::icon(off ? Icon::SoundOff : Icon::SoundOn, kPauseIconSize);
  hud::clickSound();  // silent when the effects went off
}

// A panel's picture button with its caption under it. The caption is the card's, not the button's, so that
// a button's pulse or press leaves it still, in one row with the others.
eng::UiButton& panelIcon(eng::SceneObject& card, std::string name, eng::Vec2 pos, float size, Icon icon,
                         const char* words, std::function<void()> onClick) {
  auto& button = hud::iconButton(card, std::move(name), pos, size, icon, std::move(onClick));
  label(card, eng::format("Caption{}", words), words, {pos.x, pos.y - size / 2 - 18}, 17, hud::kSoftText, false).size =
      {110, 26};
  return button;
}

// The house button leads to the world map in Arcade and to the home screen in Classic.
const char* homeCaption() { return isArcadeMode() ? "Map" : "Home"; }

std::string levelLine() { return eng::format("Level {}", PLayerInfo::MapPlayer.Level); }

}  // namespace

eng::SceneObject& buildPausePanel(eng::SceneObject& canvas) {
  auto modal = hud::modalPanel(canvas, "PauseUI", "PAUSED");
  modal.root->addComponent<PauseUI>();
  eng::SceneObject& card = *modal.card;
  label(card, "Level", levelLine(), {0, 110}, 24, hud::kSoftText, false);
  hud::textButton(card, "BtnResume", {0, 50}, {250, 80}, "Resume", ButtonColor::Green,
                  onTimer([](Timer& t) { t.Resume(); }));

  const float y = -62, step = 88;
  panelIcon(card, "BtnRestart", {-1.5f * step, y}, kPauseIconSize, Icon::Restart, "Restart", onTimer([](Timer& t) { t.Restart(); }));
  panelIcon(card, "BtnHome", {-0.5f * step, y}, kPauseIconSize, Icon::Home, homeCaption(), onTimer([](Timer& t) { t.Home(); }));
  auto& music = panelIcon(card, "BtnMusic", {0.5f * step, y}, kPauseIconSize, musicOff() ? Icon::MusicOff : Icon::MusicOn,
                          "Music", {});
  music.onClick([button = eng::Ref<eng::UiButton>(music)] { onMusicButton(button); });
  auto& effects = panelIcon(card, "BtnSound", {1.5f * step, y}, kPauseIconSize,
                            effectsOff() ? Icon::SoundOff : Icon::SoundOn, "Effects", {});
  effects.onClick([button = eng::Ref<eng::UiButton>(effects)] { onEffectsButton(button); });
  auto& rate = hud::textButton(card, "BtnRateUs", {0, -178}, {200, 56}, "Rate us", ButtonColor::Orange, {});
  rate.onClick(hud::on(rate.object().addComponent<ButtonManager>(),
                       [](ButtonManager& b) { b.OnClickButton_RateUs_SceneGamePlay_Pause(); }));
  return *modal.root;
}

eng::SceneObject& buildWinPanel(eng::SceneObject& canvas) {
  auto modal = hud::modalPanel(canvas, "WinUI", "WELL DONE!");
  auto& win = modal.root->addComponent<WinUI>();
  eng::SceneObject& card = *modal.card;
  label(card, "Level", levelLine(), {0, 176}, 24, hud::kSoftText, false);

  // Three sockets, the middle one raised and larger; the gold stars wait inside them.
  const eng::Vec2 places[3] = {{-108, 92}, {0, 108}, {108, 92}};
  for (int i = 0; i < 3; ++i) {
    float size = i == 1 ? 110.f : 90.f;
    auto& socket = uiImage(card, eng::format("Socket{}", i), places[i], {size, size}, eng::Color::white(),
                           hud::emptyStar(size));
    auto& gold = uiImage(socket.object(), eng::format("Stargold{}", i), {0, 0}, {size, size}, eng::Color::white(),
                         hud::goldStar(size)).object();
    gold.addComponent<HudMotion>(HudMotion::Kind::PopIn);
    gold.setActive(false);
    win.Stargold.push_back(&gold);
  }

  win.Score = &hud::valueRow(card, "ScoreRow", "Score", {0, 22}, 300);
  win.TimeBonus = &hud::valueRow(card, "TimeBonusRow", "Time bonus", {0, -25}, 300);
  win.Best = &hud::valueRow(card, "BestRow", "Best", {0, -72}, 300);

  // One size for the three, so that their captions make one row; Next stands out by its colour and pulse.
  const float y = -136, size = 76;
  panelIcon(card, "BtnRetry", {-110, y}, size, Icon::Restart, "Retry", onTimer([](Timer& t) { t.Restart(); }));
  panelIcon(card, "BtnMap", {0, y}, size, Icon::Home, homeCaption(), onTimer([](Timer& t) { t.Home(); }));
  auto& next = panelIcon(card, "BtnNext", {110, y}, size, Icon::Next, "Next", onTimer([](Timer& t) { t.Next(); }));
  next.object().addComponent<HudMotion>(HudMotion::Kind::Pulse);
  next.focusFirst = true;  // the way on, for a player on the keyboard or a gamepad
  win.objMenuRate = &buildRatePanel(canvas);  // built after the win panel: drawn over it
  return *modal.root;
}

eng::SceneObject& buildRatePanel(eng::SceneObject& canvas) {
  auto modal = hud::modalPanel(canvas, "MenuRate", "ENJOYING IT?");
  auto& rate = modal.root->addComponent<MenuRate>();
  eng::SceneObject& card = *modal.card;
  label(card, "Ask", "Would you rate us in the store?", {0, 96}, 20, hud::kSoftText, false).size = {360, 40};
  eng::Ref<MenuRate> menu(rate);
  auto on = [menu](void (MenuRate::*handler)()) {
    return [menu, handler] {
      if (MenuRate* m = menu.get()) (m->*handler)();
    };
  };
  hud::textButton(card, "BtnYes", {0, 20}, {250, 78}, "Rate now", ButtonColor::Green, on(&MenuRate::OnClickBtnYes));
  hud::textButton(card, "BtnNo", {0, -66}, {220, 62}, "Not now", ButtonColor::Blue, on(&MenuRate::OnClickBtnNo));
  hud::textButton(card, "BtnNerver", {0, -140}, {190, 54}, "Never", ButtonColor::Gray, on(&MenuRate::OnClickBtnNerver));
  modal.root->setActive(false);
  return *modal.root;
}

eng::SceneObject& buildLosePanel(eng::SceneObject& canvas) {
  bool arcade = isArcadeMode();
  auto modal = hud::modalPanel(canvas, "LoseUI", arcade ? "OUT OF TIME" : "NO MORE MOVES");
  auto& lose = modal.root->addComponent<LoseUI>();
  eng::SceneObject& card = *modal.card;
  label(card, "Level", levelLine(), {0, 124}, 24, hud::kSoftText, false);
  // Its words are chosen when the level is lost; the panel is built with the plainest.
  auto& cheer = label(card, "Cheer", loseCheer({}), {0, 80}, 22, hud::kCream, false);
  cheer.size = {kCheerWidth, 32};
  lose.Cheer = &cheer;
  lose.Score = &hud::valueRow(card, "ScoreRow", "Score", {0, 24}, 300);
  lose.Best = &hud::valueRow(card, "BestRow", "Best", {0, -26}, 300);

  const float y = -118;
  // Classic starts again from its first level.
  panelIcon(card, "BtnRetry", {-70, y}, kIconSize, Icon::Restart, arcade ? "Retry" : "Restart",
            onTimer([](Timer& t) { t.Restart(); }));
  panelIcon(card, "BtnHome", {70, y}, kIconSize, Icon::Home, homeCaption(), onTimer([](Timer& t) { t.Home(); }));
  return *modal.root;
}

eng::SceneObject& buildRevivePanel(eng::SceneObject& canvas) {
  auto modal = hud::modalPanel(canvas, "ReviveMenuUI", "TIME'S UP!");
  auto& revive = modal.root->addComponent<MenuReviveManager>();
  eng::SceneObject& card = *modal.card;
  label(card, "Offer", "Watch a video for", {0, 112}, 24, hud::kSoftText, false);
  auto& seconds = label(card, "Seconds", "+135", {0, 52}, 76, hud::kGoldText);
  seconds.size = {300, 96};
  seconds.object().addComponent<HudMotion>(HudMotion::Kind::Pulse);
  label(card, "Unit", "seconds more", {0, -4}, 24, hud::kSoftText, false);

  eng::Ref<MenuReviveManager> manager(revive);
  auto& yes = hud::textButton(card, "BtnRevive", {0, -82}, {250, 78}, "Revive", ButtonColor::Green, [manager] {
    hud::clickSound();
    if (manager) manager->OnClickBtn_Revive();
  });
  uiImage(yes.object(), "VideoMark", {-92, 2}, {44, 44}, eng::Color::white(), hud::icon(Icon::Play, 44));
  hud::textButton(card, "BtnNo", {0, -164}, {190, 58}, "No, thanks", ButtonColor::Gray, [manager] {
    hud::clickSound();
    if (manager) manager->OnClickBtn_No();
  });
  return *modal.root;
}

}  // namespace scenes
