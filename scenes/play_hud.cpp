#include "scenes/play_hud.h"

#include "engine/collider.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "flow/ComfortSettings.h"
#include "flow/PLayerInfo.h"
#include "flow/BoardFreeze.h"
#include "flow/Timer.h"
#include "flow/TimerUpdate.h"
#include "play/EffectSpawner.h"
#include "play/Supporter.h"
#include "scenes/hud_art.h"
#include "scenes/hud_motion.h"
#include "scenes/hud_widgets.h"
#include "scenes/help_panel.h"
#include "scenes/play_help_panels.h"
#include "scenes/play_panels.h"
#include "scenes/required.h"
#include "scenes/services_object.h"
#include "scenes/ui_build.h"
#include "services/HelpManager.h"

namespace {

using content::Icon;
using scenes::hud::label;
using scenes::uiGroup;
using scenes::uiImage;

constexpr float kStripY = 354;
constexpr float kEnergyY = 290;
constexpr float kTimeBarY = -306;
constexpr eng::Vec2 kTimeBarSize{356, 30};
constexpr float kTimeBarX = -46;
constexpr float kHintX = 194;
constexpr float kNoSelectDepth = -9.f;  // in front of every jewel, cell and effect

// A caption above a value, for the top strip; returns the value. The value's box is its column.
eng::UiText& statBlock(eng::SceneObject& strip, const char* name, const char* caption, eng::Vec2 pos, float width,
                       float size, eng::Color color) {
  auto& block = uiGroup(strip, name, pos);
  label(block, "Caption", caption, {0, 20}, 15, scenes::hud::kSoftText, false).size = {width, 22};
  auto& value = label(block, "Value", "0", {0, -8}, size, color);
  value.size = {width, size * 1.3f};
  return value;
}

void buildTopStrip(eng::SceneObject& canvas, PlayHud& hud) {
  const eng::Vec2 stripSize{476, 96};
  auto& strip = uiImage(canvas, "TopStrip", {0, kStripY}, stripSize, eng::Color::white(), scenes::hud::panel(stripSize))
                    .object();
  scenes::hud::iconButton(strip, "BtnPause", {-188, 0}, 64, Icon::Pause, [] {
    if (auto* timer = Timer::timer.get()) timer->Pause();
  });
  // The columns side by side, clear of the pause button and inside the strip's frame, each as wide as the
  // longest value it shows: a level of four digits, a score and a best of six (a won level passes 100000).
  hud.scores.level = &statBlock(strip, "LevelBlock", "LEVEL", {-96, 0}, 110, 30, scenes::hud::kCream);
  hud.scores.score = &statBlock(strip, "ScoreBlock", "SCORE", {38, 0}, 146, 31, scenes::hud::kGoldText);
  hud.scores.best = &statBlock(strip, "BestBlock", "BEST", {172, 0}, 108, 24, scenes::hud::kCream);
}

void buildEnergyBar(eng::SceneObject& canvas, PlayHud& hud) {
  const eng::Vec2 size{400, 22};
  auto& frame = uiImage(canvas, "EnergyBar", {0, kEnergyY}, size, eng::Color::white(), scenes::hud::energyBarFrame(size));
  auto& fill = uiImage(frame.object(), "Energy", {0, 0}, size, eng::Color::white(), scenes::hud::energyBarFill(size));
  fill.fill = eng::UiImage::Fill::Horizontal;
  fill.fillAmount = 0;
  hud.scores.energy = &fill;
  // Energy feeds only the Arcade powers.
  if (!isArcadeMode()) frame.object().setActive(false);
}

struct TimeBar {
  eng::UiImage* fill = nullptr;
  eng::UiScrollbar* glint = nullptr;
  eng::SceneObject* warn = nullptr;
  eng::SceneObject* hand = nullptr;
  eng::UiText* seconds = nullptr;  // only with the numeric clock, in Arcade
};

// The low-time warning: a red glow round the bar and "HURRY!". It blinks, unless the player has asked for
// reduced flashes: then it stays lit.
eng::SceneObject& buildWarning(eng::SceneObject& frame) {
  auto& warn = uiGroup(frame, "objTimebarWarn");
  warn.addComponent<eng::CanvasGroup>();
  if (!ComfortSettings::reducedFlashes()) warn.addComponent<HudMotion>(HudMotion::Kind::Blink);
  const eng::Vec2 glowSize{kTimeBarSize.x + 28, kTimeBarSize.y + 28};
  uiImage(warn, "Glow", {0, 0}, glowSize, eng::Color{1, 0.2f, 0.12f, 0.8f}, scenes::hud::glow(glowSize));
  auto& hurry = label(warn, "Hurry", "HURRY!", {0, 1}, 20, eng::Color::white());
  hurry.outline = eng::Color::rgb8(170, 20, 20);
  hurry.size = {200, 28};
  warn.setActive(false);
  return warn;
}

// The seconds left, at the bar's right end: over the fill while it is long, over the empty track later,
// and clear of "HURRY!" in the middle and the "+500" at the left end. White on a dark outline reads on both.
eng::UiText& buildSeconds(eng::SceneObject& frame) {
  const eng::Vec2 box{84, kTimeBarSize.y};
  auto& seconds = label(frame, "TxSeconds", "", {kTimeBarSize.x / 2 - box.x / 2 - 12, 1}, 21, eng::Color::white());
  seconds.align = eng::UiText::Align::Right;
  seconds.outline = eng::Color{0.06f, 0.02f, 0.16f, 1};
  seconds.size = box;
  return seconds;
}

TimeBar buildTimeBar(eng::SceneObject& canvas) {
  TimeBar bar;
  auto& frame = uiImage(canvas, "TimeBar", {kTimeBarX, kTimeBarY}, kTimeBarSize, eng::Color::white(),
                        scenes::hud::timeBarFrame(kTimeBarSize)).object();
  bar.fill = &uiImage(frame, "Timebar", {0, 0}, kTimeBarSize, eng::Color::white(), scenes::hud::timeBarFill(kTimeBarSize));
  bar.fill->fill = eng::UiImage::Fill::Horizontal;
  bar.fill->fillAmount = 0;

  // A bright tick riding the end of the fill.
  auto& glint = uiGroup(frame, "ScrollBar").addComponent<eng::UiScrollbar>();
  glint.size = {kTimeBarSize.x - 10, kTimeBarSize.y - 12};
  glint.trackColor = eng::Color::clear();
  glint.handleColor = eng::Color{1, 1, 0.9f, 0.55f};
  glint.handleSize = 0.025f;
  bar.glint = &glint;

  bar.warn = &buildWarning(frame);

  // At the empty end of the bar, where the seconds drain away into points.
  auto& hand = uiGroup(frame, "objHand_Effect", {-kTimeBarSize.x / 2 + 22, 0});
  auto& sparkle = uiImage(hand, "Sparkle", {0, 0}, {60, 60}, eng::Color::white(), scenes::hud::sparkle(60));
  sparkle.object().addComponent<HudMotion>(HudMotion::Kind::Pulse);
  auto& points = label(hand, "Points", "+500", {58, 1}, 20, scenes::hud::kGoldText);
  points.size = {90, 28};
  hand.setActive(false);
  bar.hand = &hand;
  // Classic has no clock: its bar shows the way to the target score.
  if (isArcadeMode() && ComfortSettings::numericClock()) bar.seconds = &buildSeconds(frame);
  return bar;
}

void buildHintButton(eng::SceneObject& canvas, PlayHud& hud) {
  auto& button = scenes::hud::iconButton(canvas, "BtnHint", {kHintX, kTimeBarY}, 70, Icon::Hint, [] {
    if (auto* sp = Supporter::sp.get()) sp->PlaySuggestionAnim();
  });
  auto& badge = uiImage(button.object(), "Badge", {24, 24}, {32, 32}, eng::Color::white(), scenes::hud::badge(32));
  auto& count = label(badge.object(), "txHint", "2", {0, 1}, 18, eng::Color::white());
  count.size = {30, 24};
  hud.hints.txHint = &count;
  hud.hints.button = &button;
}

// A ribbon across the board with a title and an optional line under it, popping in when shown.
eng::SceneObject& boardBanner(eng::SceneObject& canvas, const char* name, const char* title, const char* line) {
  const eng::Vec2 size{440, 120};
  auto& ribbon = uiImage(canvas, name, {0, 20}, size, eng::Color::white(), scenes::hud::banner(size)).object();
  ribbon.addComponent<HudMotion>(HudMotion::Kind::PopIn);
  // The ribbon's body sits a little above the picture's centre.
  label(ribbon, "Title", title, {0, line ? 22.f : 10.f}, 30, scenes::hud::kCream).size = {380, 50};
  if (line) label(ribbon, "Line", line, {0, -12}, 17, scenes::hud::kGoldText, false).size = {330, 26};
  ribbon.setActive(false);
  return ribbon;
}

eng::SceneObject& buildNoSelect(eng::World& world) {
  auto& blocker = world.createObject("NoSelect");
  blocker.localPosition = {3, 4, kNoSelectDepth};
  eng::Collider2D::box(blocker, {100, 100});
  return blocker;
}

// The level clock takes every HUD object it shows, here and nowhere else.
void wireTimer(Timer& timer, const PlayHud& hud, const TimeBar& bar) {
  using scenes::required;
  timer.Timebar = required(eng::Ref<eng::UiImage>(bar.fill), "Timer.Timebar");
  timer.m_pScrollBar = required(eng::Ref<eng::UiScrollbar>(bar.glint), "Timer.m_pScrollBar");
  timer.objHand_Effect = required(eng::Ref<eng::SceneObject>(bar.hand), "Timer.objHand_Effect");
  timer.objTimebarWarn = required(eng::Ref<eng::SceneObject>(bar.warn), "Timer.objTimebarWarn");
  timer.txSeconds = bar.seconds;  // none unless the player wants the seconds shown
  timer.NoSelect = required(hud.noSelect, "Timer.NoSelect");
  timer.PauseUI = required(hud.pausePanel, "Timer.PauseUI");
  timer.WinUI = required(hud.winPanel, "Timer.WinUI");
  timer.LoseUI = required(hud.losePanel, "Timer.LoseUI");
  timer.objMenuHelp = required(hud.helpPanel, "Timer.objMenuHelp");
  timer.Nomove = required(hud.nomove, "Timer.Nomove");
  timer.ReviveMenuUI = required(hud.revivePanel, "Timer.ReviveMenuUI");
  timer.objMenuHelpPower = required(hud.powerHelpPanel, "Timer.objMenuHelpPower");
  timer.arrPowerHelp = scenes::powerHelpPages();
  timer.objTxLevelComplete = required(hud.levelComplete, "Timer.objTxLevelComplete");
  timer.objTxBonusTime = required(hud.bonusTime, "Timer.objTxBonusTime");
}

void buildClock(eng::World& world, PlayHud& hud, const TimeBar& bar) {
  auto& holder = world.createObject("Timer");
  auto& timer = holder.addComponent<Timer>();
  // The clock's length is scene data; the setting lets a run (or a player's config) shorten it.
  auto seconds = float(eng::settings().number("level_seconds", Timer::kMaxGameTime));
  timer.GameTime = seconds > 0 && seconds <= Timer::kMaxGameTime ? seconds : Timer::kMaxGameTime;
  holder.addComponent<BoardFreeze>();  // the panels' holds on the board
  auto& updater = holder.addComponent<TimerUpdate>();
  updater.setEnabled(false);  // the play controller starts the clock with TimeTick(true)
  timer.update = &updater;
  wireTimer(timer, hud, bar);
  hud.timer = &timer;
  hud.timerUpdate = &updater;

  auto& info = world.createObject("PLayerInfo").addComponent<PLayerInfo>();
  info.textlv = scenes::required(hud.scores.level, "PLayerInfo.textlv");
  hud.playerInfo = &info;
}

}  // namespace

PlayHud buildPlayHud(eng::World& world) {
  world.beginConstruction();  // every field is set before anything wakes
  // The panels' buttons and sounds go through the surviving services: a level opened directly (no menu
  // before it) must have them too. Copies brought by a later load delete themselves.
  addSurvivingServices(world);
  PlayHud hud;
  auto& canvas = scenes::uiCanvas(world, "PlayCanvas", 10);
  auto& panels = scenes::uiCanvas(world, "PanelCanvas", 20);
  hud.canvas = &canvas;
  hud.panelCanvas = &panels;

  buildTopStrip(canvas, hud);
  buildEnergyBar(canvas, hud);
  TimeBar bar = buildTimeBar(canvas);
  buildHintButton(canvas, hud);
  hud.levelComplete = &boardBanner(canvas, "objTxLevelComplete", "LEVEL COMPLETE!", nullptr);
  hud.bonusTime = &boardBanner(canvas, "objTxBonusTime", "TIME BONUS!", "500 points for every second left");
  hud.nomove = &boardBanner(canvas, "Nomove", "NO MORE MOVES", "Shuffling the jewels...");
  hud.noSelect = &buildNoSelect(world);

  hud.pausePanel = &scenes::buildPausePanel(panels);
  hud.winPanel = &scenes::buildWinPanel(panels);
  hud.losePanel = &scenes::buildLosePanel(panels);
  hud.revivePanel = &scenes::buildRevivePanel(panels);
  scenes::HelpPanel help = scenes::buildHelpPanel(panels, "objMenuHelp", scenes::levelHelpPages());
  help.close->onClick(scenes::hud::on(*help.manager, [](HelpManager& h) { h.OnClickBtn_Close(); }));
  hud.helpPanel = help.root;
  scenes::HelpPanel power = scenes::buildHelpPanel(panels, "objMenuHelpPower", {}, "NEW JEWEL!");
  power.close->onClick(scenes::hud::on(*power.manager, [](HelpManager& h) { h.OnClickBtn_Close(); }));
  hud.powerHelpPanel = power.root;
  scenes::buildHintOfferPanel(panels, hud.hints);

  buildClock(world, hud, bar);
  world.endConstruction();
  return hud;
}

void wireEffectSpawner(EffectSpawner& effects, const PlayHud::Scores& scores) {
  using scenes::required;
  effects.level = required(scores.level, "EffectSpawner.level");
  effects.best = required(scores.best, "EffectSpawner.best");
  effects.Score = required(scores.score, "EffectSpawner.Score");
  effects.Energy = required(scores.energy, "EffectSpawner.Energy");
}

void wireSupporter(Supporter& finder, const PlayHud::Hints& hints) {
  using scenes::required;
  finder.txHint = required(hints.txHint, "Supporter.txHint");
  finder.objMenuAskHint = required(hints.objMenuAskHint, "Supporter.objMenuAskHint");
  finder.objTxContain1 = required(hints.objTxContain1, "Supporter.objTxContain1");
  finder.objBtnNoThank1 = required(hints.objBtnNoThank1, "Supporter.objBtnNoThank1");
  finder.objBtnYes1 = required(hints.objBtnYes1, "Supporter.objBtnYes1");
  finder.objTxContain2 = required(hints.objTxContain2, "Supporter.objTxContain2");
  finder.objBtnOk2 = required(hints.objBtnOk2, "Supporter.objBtnOk2");
}
