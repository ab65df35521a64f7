#include "scenes/home_scene.h"

#include <algorithm>
#include <string>

#include "common/PlayMode.h"
#include "content/ui_art.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "flow/SoundMusicButtonControll.h"
#include "scenes/art.h"
#include "scenes/home_panels.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/required.h"
#include "scenes/screen_title.h"
#include "scenes/services_object.h"
#include "scenes/ui_build.h"
#include "services/AdsGameController.h"
#include "services/ButtonActionController.h"
#include "services/Home.h"
#include "services/MoreGameController.h"
#include "services/TheBachBtnInfoScene.h"
#include "services/TheButtonManager.h"

namespace scenes {
namespace {

using content::ButtonColor;
using content::Icon;

constexpr float kCornerIcon = 64;
constexpr float kRowIcon = 76;

// The product name is a setting: the lettering is sized to its length so that it stays on the plaque. A
// letter of the bold face with its outline is about 0.65 of the size wide on average; 0.7 leaves some room.
float titleFontSize(const std::string& name, float room) {
  constexpr float kLargest = 46, kSmallest = 24, kLetterWidth = 0.7f;
  size_t letters = 0;
  for (unsigned char c : name) letters += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
  if (letters == 0) return kLargest;
  return std::clamp(room / (kLetterWidth * float(letters)), kSmallest, kLargest);
}

void buildTitle(eng::SceneObject& canvas) {
  const eng::Vec2 full{eng::kDesignWidth, eng::kDesignHeight};
  const eng::Vec2 plaque = art::sizeOf(art::Title);
  constexpr float kRoom = 8;  // between the lettering and the plaque's ring, each side
  uiImage(canvas, "Background", {0, 0}, full, eng::Color::white(), art::sprite(art::Backdrop));
  auto& group = uiGroup(canvas, "TitleGroup");
  group.addComponent<ScreenTitle>();
  uiImage(group, "TitleBanner", {0, 220}, plaque, eng::Color::white(), art::sprite(art::Title));
  const float room = content::bannerInnerWidth(plaque.x, plaque.y) - 2 * kRoom;
  std::string name = eng::settings().string("product_name", "Brightmoor");
  float size = titleFontSize(name, room);
  auto& title = uiText(group, "Title", std::move(name), {0, 226}, size, eng::Color::rgb8(255, 236, 170), true);
  title.outline = eng::Color{0.25f, 0.1f, 0.0f, 0.8f};
  title.size = {room, 80};
}

// The sound button: flips the stored effects switch, shows it with its two pictures, and has the settings
// panel's controller apply it at once (muting is what the player expects of it).
void buildSoundButton(eng::SceneObject& canvas, SoundMusicButtonControll& settings) {
  bool off = eng::prefs().getInt(SoundMusicButtonControll::KEY_SOUND, 0) == 1;
  auto& button = hud::iconButton(canvas, "BSound", {-196, 352}, kCornerIcon, off ? Icon::SoundOff : Icon::SoundOn, {});
  button.onClick([image = eng::Ref<eng::UiImage>(*button.getComponent<eng::UiImage>()),
                  settings = eng::Ref<SoundMusicButtonControll>(settings)] {
    ButtonActionController* click = ButtonActionController::Click.get();
    if (!click) return;
    click->BSound(image.get());
    if (settings) settings->SetButtonState();
    hud::clickSound();
  });
}

// Arcade is played on the world maps: the map button opens the map last shown, as entered from home.
void buildModeButtons(eng::SceneObject& canvas) {
  hud::textButton(canvas, "BtnMap", {0, 40}, {300, 96}, "Arcade", ButtonColor::Orange, [] {
    if (ButtonActionController* click = ButtonActionController::Click.get()) {
      click->setStatusMoveFromHome();
      click->SelectMap(MODE_ARCADE);
    }
  });
  hud::textButton(canvas, "BtnClassic", {0, -72}, {260, 84}, "Classic", ButtonColor::Green, [] {
    if (ButtonActionController::Click) ButtonActionController::Click->ClassicScene(1);
  });
}

// A round button carrying its own TheButtonManager, as the menus are laid out.
template <class Call>
void serviceButton(eng::SceneObject& canvas, const char* name, eng::Vec2 pos, Icon icon, const char* caption, Call call) {
  auto& button = hud::captionedIcon(canvas, name, pos, kRowIcon, icon, caption, {});
  auto& manager = button.object().addComponent<TheButtonManager>();
  button.onClick(hud::on(manager, call));
}

void buildServiceRows(eng::SceneObject& canvas, const HomePanels& panels) {
  const float top = -200, bottom = -312, step = 110;
  serviceButton(canvas, "BtnMoreGame", {-1.5f * step, top}, Icon::Games, "More games",
                [](TheButtonManager& m) { m.OnClickButton_Main_MoreGame(); });
  serviceButton(canvas, "BtnRate", {-0.5f * step, top}, Icon::Star, "Rate us",
                [](TheButtonManager& m) { m.OnClickButton_Main_Rate(); });
  serviceButton(canvas, "BtnAchievements", {0.5f * step, top}, Icon::Trophy, "Trophies",
                [](TheButtonManager& m) { m.OnClickButton_Main_Archiverment(); });
  serviceButton(canvas, "BtnLeaderboard", {1.5f * step, top}, Icon::Podium, "Ranking",
                [](TheButtonManager& m) { m.OnCliCkButton_Main_LeadBoard(); });

  eng::Ref<eng::SceneObject> settings(*panels.settings), confirm(*panels.restoreConfirm);
  serviceButton(canvas, "BtnSettings", {-1.5f * step, bottom}, Icon::Settings, "Settings",
                [settings](TheButtonManager& m) { m.OnClickButton_OpenMenu(settings.get()); });
  serviceButton(canvas, "BtnReport", {-0.5f * step, bottom}, Icon::Mail, "Report",
                [](TheButtonManager& m) { m.OnClickButton_Main_Report(); });
  // One tap must not erase everything: the restore button asks first.
  serviceButton(canvas, "BtnRestore", {0.5f * step, bottom}, Icon::Restore, "Fresh start",
                [confirm](TheButtonManager& m) { m.OnClickButton_OpenMenu(confirm.get()); });
  serviceButton(canvas, "BtnExit", {1.5f * step, bottom}, Icon::Exit, "Exit",
                [](TheButtonManager& m) { m.OnClickButton_Main_ExitGame(); });
}

eng::UiButton& closeButtonOf(eng::SceneObject& panel, const char* name) {
  eng::SceneObject* button = panel.findDescendant(name);
  eng::UiButton* close = button ? button->getComponent<eng::UiButton>() : nullptr;
  return *required(close, eng::format("Home's {}.{}", panel.name(), name).c_str());
}

// The back key closes the top-most panel with its own close button: the cross-promotion screens are drawn
// over the home panels, so they come last.
void closeOnBack(Home& home, const HomePanels& panels) {
  for (eng::SceneObject* panel : {panels.settings, panels.feedback})
    home.closeOnBack(*panel, closeButtonOf(*panel, "BtnClose"));
  home.closeOnBack(*panels.restoreConfirm, closeButtonOf(*panels.restoreConfirm, "BtnKeep"));
  if (MoreGameController* more = MoreGameController::Instance.get(); more && !more->arrObjComponent.empty())
    if (eng::SceneObject* list = more->arrObjComponent.front().get())
      home.closeOnBack(*list, closeButtonOf(*list, "BtnClose"));
  if (AdsGameController* exit = AdsGameController::Instance.get())
    if (eng::SceneObject* popup = exit->objAdsGameComponent.get())
      home.closeOnBack(*popup, closeButtonOf(*popup, "BtnClose"));
}

}  // namespace

void buildHomeScene(eng::World& world) {
  addSurvivingServices(world);
  world.createObject("Main Camera").addComponent<eng::Camera>();
  auto& canvas = uiCanvas(world, "Canvas");
  auto& home = canvas.addComponent<Home>();
  buildTitle(canvas);
  buildModeButtons(canvas);

  auto& info = hud::iconButton(canvas, "BtnInfo", {196, 352}, kCornerIcon, Icon::Info, {});
  info.onClick(hud::on(info.object().addComponent<TheBachBtnInfoScene>(),
                       [](TheBachBtnInfoScene& b) { b.OnClickOpenInfo_HomeScene(); }));

  // Built last: drawn over the screen.
  HomePanels panels = buildHomePanels(canvas);
  buildServiceRows(canvas, panels);
  buildSoundButton(canvas, *canvas.getComponent<SoundMusicButtonControll>());
  closeOnBack(home, panels);
}

}  // namespace scenes
