/*
 * Takes the player from one world map to another when a map button is tapped. Two seconds after
 * the scene starts, a routine decides from the saved records whether the button can be used, and
 * sets its collider, animation and tint. A tap then picks the level to open at: the current level
 * if it lies in the target world, otherwise a fixed level at the border between the two worlds.
 * That level and its map position are stored before the target scene is loaded. CameraMovement's
 * static flags tell a tap from a drag.
 */
#include "flow/SwitchWorldManager.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/MapWorld.h"
#include "flow/SoundController.h"

namespace {

// Where a switch button leads from the open map when the frontier is not in the world it names.
struct Switch {
  int fromWorld;
  const char* button;
  const char* logText;
  int level;  // the level the next map opens at
  eTypeMoveFrome status;
  int toWorld;
};

// Neighbouring worlds meet at multiples of 500: going up from world 1 opens world 2 at its first
// level, 501, and going back opens world 1 at its last, 500. A row is found by open world and
// button name together, since a name such as BtnToWorld2 occurs on two maps.
constexpr std::array<Switch, 8> kSwitches{{
    {1, "BtnToWorld2", "_____Go Switch World 1", 501, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_NEXT, 2},
    {2, "BtnToWorld1", "_____Go Switch World 2", 500, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_PER, 1},
    {2, "BtnToWorld3", "_____Go Switch World 3", 1001, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_NEXT, 3},
    {3, "BtnToWorld2", "_____Go Switch World 4", 1000, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_PER, 2},
    {3, "BtnToWorld4", "_____Go Switch World 5", 1501, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_NEXT, 4},
    {4, "BtnToWorld3", "_____Go Switch World 6", 1500, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_PER, 3},
    {4, "BtnToWorld5", "_____Go Switch World 7", 2001, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_NEXT, 5},
    {5, "BtnToWorld4", "_____Go Switch World 8", 2000, eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_PER, 4},
}};

// When a switch button may be used: always (a way back), or once the record of a level is open.
struct Unlock {
  int world;
  const char* button;
  int needsOpenLevel;  // 0: always
};

// A way back is always usable, world 5's as well.
constexpr std::array<Unlock, 8> kUnlocks{{{1, "BtnToWorld2", 501},
                                          {2, "BtnToWorld1", 0},
                                          {2, "BtnToWorld3", 1001},
                                          {3, "BtnToWorld2", 0},
                                          {3, "BtnToWorld4", 1501},
                                          {4, "BtnToWorld3", 0},
                                          {4, "BtnToWorld5", 2001},
                                          {5, "BtnToWorld4", 0}}};

// Gives 0 when the scene is not a world map; no table row has that number, so nothing matches.
int openWorld(const eng::World& world) {
  const MapWorld* w = mapWorldOf(world.sceneName());
  return w ? w->number : 0;
}

void storePlaceOf(int level) {
  eng::Vec2 place{};
  // Without a loader the place stays at zero, but the level is still stored.
  if (DataLoader* loader = DataLoader::Data.get()) place = loader->placeOfLevel(level);
  eng::Prefs& prefs = eng::prefs();
  for (const char* key : {DataLoader::KEY_LASTPOS, DataLoader::KEY_LASTPOSX, DataLoader::KEY_LASTLEVEL})
    prefs.deleteKey(key);
  // KEY_LASTPOS holds the y coordinate; only x has a key that names its axis.
  prefs.setFloat(DataLoader::KEY_LASTPOS, place.y);
  prefs.setFloat(DataLoader::KEY_LASTPOSX, place.x);
  prefs.setInt(DataLoader::KEY_LASTLEVEL, level);
}

}  // namespace

std::string SwitchWorldManager::getWorldNameClickButton() const {
  const std::string& name = object().name();
  // Worlds count from 1 and kMapWorlds from 0, so BtnToWorld3 gives entry 2. World 1 is not tested
  // for: its button, like any unknown name, falls through to entry 0.
  for (int w = 2; w <= 5; ++w)
    if (name == "BtnToWorld" + std::to_string(w)) return kMapWorlds[size_t(w - 1)].scene;
  return kMapWorlds[0].scene;
}

void SwitchWorldManager::start() { startRoutine(IEUnlockCheck(), "IEUnlockCheck"); }

void SwitchWorldManager::setScale(float scale) const { object().localScale = {scale, scale, 1}; }

void SwitchWorldManager::onPointerDown() {
  eng::Log::debug("Switch world button pressed: " + object().name());
  CameraMovement::setstate = true;
  // Cleared at the press, so that only movement during this press can turn the tap into a drag.
  CameraMovement::movement = false;
  if (DataLoader::enableclick) setScale(kPressedScale);
}

void SwitchWorldManager::onPointerUp() {
  eng::Log::debug("Switch world button released: " + object().name());
  CameraMovement::setstate = false;
  setScale(kRestScale);  // also after a drag, so that the button does not stay swollen
  if (DataLoader::enableclick && !CameraMovement::movement) {
    if (SoundController* sound = SoundController::Sound.get()) sound->Click();
    std::string target = getWorldNameClickButton();
    // Asked before the table is searched, because a current level inside the target world takes
    // precedence over the border level.
    bool reached = DataLoader::isCurrentLevelInNextWorld(target);
    eng::Log::debug(std::string("DataLoader.Data.isCurrentLevelInNextWorld(): ") + (reached ? "True" : "False"));
    if (reached) {
      CameraMovement::pStatusMoveFrom = eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_NEXT;
      switchTo(DataLoader::m_iCurrentLevel, target);
    } else {
      // On world 2's map, for example, BtnToWorld3 opens world 3 at level 1001 and BtnToWorld1
      // opens world 1 at level 500. A button without a row for this map does nothing more than
      // click.
      int from = openWorld(world());
      for (const Switch& s : kSwitches) {
        if (s.fromWorld != from || object().name() != s.button) continue;
        eng::Log::debug(s.logText);
        CameraMovement::pStatusMoveFrom = s.status;
        switchTo(s.level, kMapWorlds[size_t(s.toWorld - 1)].scene);
        break;
      }
    }
  }
  // Cleared only here, after the tap test above has read it.
  CameraMovement::movement = false;
}

void SwitchWorldManager::switchTo(int level, const std::string& scene) {
  // Place and level are saved before the scene change is requested.
  storePlaceOf(level);
  DataLoader::m_iLastLevelOffline = level;
  world().loadScene(scene);
}

eng::Routine SwitchWorldManager::IEUnlockCheck() {
  // Until the wait is over, the collider and animation stay as the scene set them.
  co_await eng::WaitSeconds{kUnlockCheckDelay};
  int from = openWorld(world());
  auto* collider = getComponent<eng::Collider2D>();
  auto* anim = getComponent<eng::Animation>();
  for (const Unlock& u : kUnlocks) {
    if (u.world != from || object().name() != u.button) continue;
    const Player* record = u.needsOpenLevel ? DataLoader::recordOfLevel(u.needsOpenLevel) : nullptr;
    // A record that cannot be found counts as locked, so the button stays closed.
    bool usable = u.needsOpenLevel == 0 || (record && !record->Locked);
    // Both parts are optional; disabling the collider is what makes a locked button unusable.
    if (collider) collider->setEnabled(usable);
    if (anim) anim->setEnabled(usable);
  }
  // The tint follows the animation's state, so when no row matched, the scene's own setting
  // decides it.
  bool lit = anim && anim->enabled();
  if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->color = lit ? eng::Color::white() : eng::Color::black();
}
