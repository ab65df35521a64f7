/*
 * Assembles three modal panels, puts the service components behind their buttons and switches, and
 * returns the panels' roots still inactive. Feedback is built before settings, because a settings
 * button needs its root to open it. Each handler is attached after the component it calls has been
 * added, and those written out here hold it as an eng::Ref that is tested before the call. The
 * sound controller lives outside the panels, on the caller's canvas, and is handed the toggles
 * that the settings card shows.
 */
#include "scenes/home_panels.h"

#include "engine/ui.h"
#include "flow/ComfortSettings.h"
#include "flow/SoundMusicButtonControll.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/ui_build.h"
#include "services/ControlSettingMenu.h"
#include "services/TheButtonManager.h"

namespace scenes {
namespace {

using content::ButtonColor;
using content::Icon;

constexpr float kToggleSize = 96;
constexpr int kPanelSortingOrder = 10;  // under the cross-promotion screens

// The close button in the card's corner: the panel shrinks away, then hides.
void addCloseButton(eng::SceneObject& card, eng::SceneObject& panel) {
  // The button starts with an empty handler because the real one needs the TheButtonManager that
  // is added to this same button afterwards. Home finds the button by the name BtnClose for the
  // back key, so the name must stay in step with home_scene.cpp.
  auto& close = hud::iconButton(card, "BtnClose", {hud::kCardSize.x / 2 - 34, hud::kCardSize.y / 2 - 44}, 48,
                                Icon::Close, {});
  auto& closer = close.object().addComponent<TheButtonManager>();
  close.onClick([closer = eng::Ref<TheButtonManager>(closer), menu = eng::Ref<eng::SceneObject>(panel)] {
    if (closer) closer->OnClickButton_Close(menu.get());
  });
}

// A round switch with its caption under it, showing the picture of its state.
eng::UiToggle& switchToggle(eng::SceneObject& parent, const char* name, const char* caption, eng::Vec2 pos, Icon on,
                            Icon off) {
  auto& image = uiImage(parent, name, pos, {kToggleSize, kToggleSize}, eng::Color::white(), hud::icon(on, kToggleSize));
  auto& toggle = image.object().addComponent<eng::UiToggle>();
  toggle.onSprite = hud::icon(on, kToggleSize);
  toggle.offSprite = hud::icon(off, kToggleSize);
  // The caption is a child of the picture, so both move together; its centre lies 96 / 2 + 14 = 62
  // units below the switch's centre.
  hud::label(image.object(), "Caption", caption, {0, -kToggleSize / 2 - 14}, 19, hud::kCream, false).size = {140, 28};
  return toggle;
}

void addSoundToggles(eng::SceneObject& card, SoundMusicButtonControll& sound) {
  auto& music = switchToggle(card, "TogMusic", "Music", {-80, 126}, Icon::MusicOn, Icon::MusicOff);
  auto& effects = switchToggle(card, "TogSound", "Effects", {80, 126}, Icon::SoundOn, Icon::SoundOff);
  // The controller gets both toggles before either handler is attached, so a change cannot reach
  // it without them.
  sound.m_pTogMusic = music;
  sound.m_pTogSound = effects;
  // The new value is dropped because BMusic and BSound take no argument; BFlashes and BClock below
  // do receive theirs.
  music.onValueChanged([s = eng::Ref<SoundMusicButtonControll>(sound)](bool) {
    if (s) s->BMusic();
  });
  effects.onValueChanged([s = eng::Ref<SoundMusicButtonControll>(sound)](bool) {
    if (s) s->BSound();
  });
}

// Flashes: full with the bolt, reduced once it is struck through. Seconds: written on the time bar or not.
void addComfortToggles(eng::SceneObject& card) {
  // The group's offset puts these switches at -12 on the card. The sound captions end at 126 - 62
  // - 14 = 50 and these pictures begin at -12 + 48 = 36, which leaves 14 units between the rows.
  auto& row = uiGroup(card, "ComfortSettings", {0, -12});
  auto& comfort = row.addComponent<ComfortSettings>();
  auto& flashes = switchToggle(row, "TogFlashes", "Flashes", {-80, 0}, Icon::FlashesOn, Icon::FlashesOff);
  auto& clock = switchToggle(row, "TogClock", "Seconds", {80, 0}, Icon::ClockOn, Icon::ClockOff);
  comfort.m_pTogFlashes = flashes;
  comfort.m_pTogClock = clock;
  flashes.onValueChanged([c = eng::Ref<ComfortSettings>(comfort)](bool on) {
    if (c) c->BFlashes(on);
  });
  clock.onValueChanged([c = eng::Ref<ComfortSettings>(comfort)](bool on) {
    if (c) c->BClock(on);
  });
}

eng::SceneObject& buildSettings(eng::SceneObject& canvas, SoundMusicButtonControll& sound, eng::SceneObject& feedback) {
  hud::Modal modal = hud::modalPanel(canvas, "SettingsPanel", "SETTINGS");
  eng::SceneObject& card = *modal.card;
  addSoundToggles(card, sound);
  addComfortToggles(card);

  auto& write = hud::textButton(card, "BtnFeedback", {0, -150}, {250, 70}, "Feedback", ButtonColor::Purple, {});
  auto& swap = write.object().addComponent<TheButtonManager>();
  write.onClick([swap = eng::Ref<TheButtonManager>(swap), open = eng::Ref<eng::SceneObject>(feedback)] {
    if (swap) swap->OnClickButton_OpenAndClose(open.get());
  });
  addCloseButton(card, *modal.root);
  // The root, not the card, is what gets shown and hidden, since the dim and the click blocking
  // sit on it.
  return *modal.root;
}

// This panel has no corner button: BtnKeep is the way to refuse, and Home ties the back key to it
// by that name.
eng::SceneObject& buildRestoreConfirm(eng::SceneObject& canvas) {
  hud::Modal modal = hud::modalPanel(canvas, "RestoreConfirm", "FRESH START?");
  eng::SceneObject& card = *modal.card;
  uiImage(card, "Icon", {0, 112}, {92, 92}, eng::Color::white(), hud::icon(Icon::Restore, 92));
  hud::label(card, "Ask", "Erase all progress?", {0, 40}, 28, hud::kCream).size = {360, 44};
  hud::label(card, "Line0", "Every level, star, best score", {0, 0}, 19, hud::kSoftText, false).size = {360, 28};
  hud::label(card, "Line1", "and setting will be gone for good.", {0, -26}, 19, hud::kSoftText, false).size = {360, 28};
  auto& erase = hud::textButton(card, "BtnEraseAll", {0, -96}, {240, 70}, "Erase all", ButtonColor::Red, {});
  auto& restore = erase.object().addComponent<TheButtonManager>();
  erase.onClick(hud::on(restore, [](TheButtonManager& m) { m.OnClickButton_Main_Restone(); }));
  auto& keep = hud::textButton(card, "BtnKeep", {0, -176}, {240, 66}, "No, keep it", ButtonColor::Green, {});
  keep.focusFirst = true;  // a second quick Enter on the keyboard or a gamepad keeps the progress
  auto& closer = keep.object().addComponent<TheButtonManager>();
  keep.onClick([closer = eng::Ref<TheButtonManager>(closer), menu = eng::Ref<eng::SceneObject>(*modal.root)] {
    if (closer) closer->OnClickButton_Close(menu.get());
  });
  return *modal.root;
}

eng::SceneObject& buildFeedback(eng::SceneObject& canvas) {
  hud::Modal modal = hud::modalPanel(canvas, "ControlSettingMenu", "YOUR OPINION");
  eng::SceneObject& card = *modal.card;
  // One ControlSettingMenu on the root serves all four buttons, where the other panels give each
  // such button its own TheButtonManager.
  auto& menu = modal.root->addComponent<ControlSettingMenu>();
  uiImage(card, "Heart", {0, 118}, {84, 84}, eng::Color::white(), hud::icon(Icon::Heart, 84));
  hud::label(card, "Ask", "Are you enjoying the game?", {0, 52}, 22, hud::kCream, false).size = {360, 34};
  hud::textButton(card, "BtnSatisfied", {0, -12}, {260, 70}, "Love it!", ButtonColor::Green,
                  hud::on(menu, [](ControlSettingMenu& m) { m.OnClick_Satisfied(); }));
  hud::textButton(card, "BtnUnsatisfied", {0, -92}, {260, 62}, "Not really", ButtonColor::Orange,
                  hud::on(menu, [](ControlSettingMenu& m) { m.OnClickBtn_SendUnsatisfied(); }));
  hud::textButton(card, "BtnSendFeedback", {0, -164}, {260, 58}, "Write to us", ButtonColor::Blue,
                  hud::on(menu, [](ControlSettingMenu& m) { m.OnClickBtn_SendFeedback(); }));
  // Same corner and name as addCloseButton gives, but the click goes to the shared menu.
  hud::iconButton(card, "BtnClose", {hud::kCardSize.x / 2 - 34, hud::kCardSize.y / 2 - 44}, 48, Icon::Close,
                  hud::on(menu, [](ControlSettingMenu& m) { m.OnClickBtn_Close(); }));
  return *modal.root;
}

}  // namespace

HomePanels buildHomePanels(eng::SceneObject& canvas) {
  // buildHomeScene fetches this component from `canvas` again for its sound button, so it must be
  // added before that button is built.
  auto& sound = canvas.addComponent<SoundMusicButtonControll>();
  // The panels' own canvas is drawn over the screen, whatever is built after them.
  auto& panelCanvas = uiCanvas(canvas.world(), "PanelCanvas", kPanelSortingOrder);
  HomePanels panels;
  panels.feedback = &buildFeedback(panelCanvas);
  panels.settings = &buildSettings(panelCanvas, sound, *panels.feedback);
  panels.restoreConfirm = &buildRestoreConfirm(panelCanvas);
  return panels;
}

}  // namespace scenes
