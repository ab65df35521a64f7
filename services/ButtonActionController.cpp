#include "services/ButtonActionController.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/MapWorld.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "flow/SoundController.h"
#include "flow/SoundMusicButtonControll.h"

eng::Ref<ButtonActionController> ButtonActionController::Click;

namespace {
// A stored 1 becomes 0, anything else becomes 1. Returns the new value.
int flipSwitch(const char* key) {
  int value = eng::prefs().getInt(key, 0) == 1 ? 0 : 1;
  eng::prefs().setInt(key, value);
  return value;
}
}  // namespace

void ButtonActionController::awake() { eng::keepFirstInstance(*this, Click); }

void ButtonActionController::ClassicScene(int level) {
  if (level < 1 || level > Timer::MaxClassicLevel) {
    int bounded = std::clamp(level, 1, Timer::MaxClassicLevel);
    eng::Log::warning(eng::format("Classic level {} is out of reach; level {} is played", level, bounded));
    level = bounded;
  }
  clickSound();
  world().setTimeScale(1);
  PLayerInfo::MODE = MODE_CLASSIC;
  Player fresh;
  fresh.Level = level;
  fresh.HightScore = eng::prefs().getInt(PLayerInfo::KEY_CLASSIC_HISCORE, 0);
  PLayerInfo::MapPlayer = fresh;
  world().loadScene("PlayScene");
}

void ButtonActionController::ArcadeScene(const Player& player) {
  clickSound();
  world().setTimeScale(1);
  PLayerInfo::MODE = MODE_ARCADE;
  PLayerInfo::MapPlayer = player;
  startRoutine(GotoScreen("PlayScene"), "GotoScreen");
}

eng::Routine ButtonActionController::GotoScreen(std::string screen) {
  co_await eng::WaitSeconds{0.f};
  world().loadScene(screen);
}

void ButtonActionController::SelectMap(int mode) {
  clickSound();
  std::string map = eng::prefs().getString(KEY_CUR_MAP_SCENE, kMapWorlds[0].scene);
  if (mode != MODE_ARCADE) return HomeScene();
  // Only a world map is opened from the stored name: anything else (a damaged store) opens the first world.
  if (!mapWorldOf(map)) {
    eng::Log::warning(eng::format("The map last shown is stored as \"{}\", which is no world map; opening {}", map,
                                  kMapWorlds[0].scene));
    map = kMapWorlds[0].scene;
  }
  if (world().hasScene(map)) return void(world().loadScene(map));
  // No world maps in this world (a game built without them): home rather than stay on a finished level.
  eng::Log::warning(eng::format("Map scene \"{}\" is not there; going home", map));
  HomeScene();
}

void ButtonActionController::setStatusMoveFromHome() {
  CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROM_HOME;
}

void ButtonActionController::HomeScene() {
  clickSound();
  world().setTimeScale(1);
  world().loadScene("HomeScene");
}

// Only the stored switch changes here; the picture and the music playing stay as they are.
void ButtonActionController::BMusic(eng::UiButton* /*button*/) { flipSwitch(SoundMusicButtonControll::KEY_MUSIC); }

void ButtonActionController::BSound(eng::UiImage* button) {
  int value = flipSwitch(SoundMusicButtonControll::KEY_SOUND);
  size_t picture = value == 0 ? 2 : 3;
  if (button && picture < ButtonSprite.size()) button->sprite = ButtonSprite[picture];
}
