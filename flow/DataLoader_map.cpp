// The map part of the loader: the level buttons drawn over 100 frames, and the marker placed by the way the map
// was entered.
#include <algorithm>

#include "engine/animation.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "common/Ulti.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/Map.h"
#include "flow/MapPositionTable.h"
#include "flow/MapWorld.h"
#include "flow/PlayerUtils.h"
#include "services/GameConfig.h"

namespace {

constexpr int kButtonFrames = 100;  // the buttons of a world are made over this many frames
// With kButtonFrames this makes 500 buttons, counted from the world's first level; the world's
// lastLevel is not consulted while drawing.
constexpr int kButtonsPerFrame = 5;
constexpr float kMarkerDepth = -0.3f;     // in front of the button it stands on
constexpr eng::Vec3 kMarkerChildRest{0, 0.619f, 0};

}  // namespace

void DataLoader::start() {
  world().setTimeScale(1);  // a map entered at time scale 0 would never finish drawing
  // Sized before the routine runs, because insmap() stores a button only in a slot that exists.
  // Slots of other worlds stay empty, and buttonOfLevel() then returns null for them.
  listmap.assign(size_t(GameConfig::LEVEL_MAX), {});
  WriteDefaultDataOnFirstRun();
  startRoutine(MapButtonDrawer(), "MapButtonDrawer");
}

void DataLoader::MapPosD() { mappos = MapPositionTable::load(GameConfig::LEVEL_MAX); }

eng::Routine DataLoader::MapButtonDrawer() {
  // Taps stay off while buttons are still being made.
  enableclick = false;
  MapPosD();
  setBar(0.3f);
  co_await eng::WaitSeconds{0.3f};
  // Loaded before the first insmap(), which copies a record into its button as it makes it.
  MyData = PlayerUtils().Load();
  setBar(0.5f);
  co_await eng::WaitSeconds{0.3f};
  // A scene that matches no world draws no buttons, but the loading panel is still lifted and the
  // marker step still runs.
  if (const MapWorld* w = mapWorldOf(world().sceneName())) {
    int base = w->firstLevel - 1;
    for (int k = 0; k < kButtonFrames; ++k) {
      // 100 steps of 0.005 take the bar from 0.5 to 1.
      addToBar(0.005f);
      for (int j = 0; j < kButtonsPerFrame; ++j) {
        // The five buttons of a frame lie 100 levels apart, so the world fills evenly. With
        // firstLevel 501, base is 500 and frame k = 3 makes indexes 503, 603, 703, 803 and 903;
        // over the 100 frames k + j * 100 meets 0 to 499 once each.
        int index = base + k + j * kButtonFrames;
        insmap(eng::Vec3(placeOfLevel(index + 1), 0), index);
      }
      co_await eng::NextFrame{};
    }
  }
  hideLoadingPanel();
  // Set before the marker step, not after it, because StarPointMove_FirstEnd() may turn taps off
  // again there and that has to last.
  enableclick = true;
  co_await IEPlaceMarker();
}

void DataLoader::insmap(eng::Vec3 pos, int index) {
  eng::SceneObject* parent = mapParent.get();
  if (!map || !parent || index < 0 || index >= GameConfig::LEVEL_MAX) return;
  eng::SceneObject& button = world().instantiate(map, parent);
  tmp = button;
  button.localPosition = {pos.x, pos.y, 0};
  if (size_t(index) < listmap.size()) listmap[size_t(index)] = button;
  std::string number = std::to_string(index + 1);
  button.setName(number);
  // The number has to be written before SetMapInfo() below, which picks the text height by
  // counting its digits.
  if (eng::SceneObject* label = button.child(1))
    if (auto* text = label->getComponent<eng::TextMesh>()) text->text = number;
  if (Map* level = button.getComponent<Map>()) {
    const Player* record = recordOfLevel(index + 1);
    if (record) {
      level->map = *record;
    } else {  // a list shorter than the levels (damaged store): the level stays shut
      level->map = Player{};
      level->map.Level = index + 1;
      level->map.Name = number;
      level->map.Locked = true;
    }
    level->SetMapInfo();
  }
  if (world().sceneName() == kMapWorlds[0].scene) button.localScale = kWorld1ButtonScale;
}

eng::Vec2 DataLoader::placeOfLevel(int level) const {
  // An empty table has to leave here: the clamp below would get an upper bound of -1, under its
  // lower bound. Otherwise level 0 takes the first place and a level past the table takes the
  // last.
  if (mappos.empty()) return MapPositionTable::fallback(level - 1);
  return mappos[size_t(std::clamp(level - 1, 0, int(mappos.size()) - 1))];
}

eng::SceneObject* DataLoader::buttonOfLevel(int level) const {
  if (level < 1 || size_t(level) > listmap.size()) return nullptr;
  return listmap[size_t(level - 1)].get();
}

// The pointer goes into MyData itself, so it must not be kept across a reload of the records.
const Player* DataLoader::recordOfLevel(int level) {
  if (level < 1 || size_t(level) > MyData.size()) return nullptr;
  return &MyData[size_t(level - 1)];
}

int DataLoader::levelInThisWorld(int level) const {
  int first = getMinLevelOfWorld(), last = getMaxLevelOfWorld();
  // In a world of levels 501 to 1000, level 620 stays 620 and level 30 becomes 501.
  return level >= first && level <= last ? level : first;
}

int DataLoader::buttonsDrawn() const {
  return int(std::count_if(listmap.begin(), listmap.end(), [](const eng::Ref<eng::SceneObject>& b) { return bool(b); }));
}

int DataLoader::markerLevel() const {
  eng::SceneObject* star = marker();
  if (!star) return 0;
  // Compared in x and y alone, as the marker stands kMarkerDepth in front of the buttons. A marker
  // between two buttons, as during a move, gives 0.
  eng::Vec2 at = star->position().xy();
  for (size_t i = 0; i < listmap.size(); ++i)
    if (eng::SceneObject* b = listmap[i].get(); b && distance(b->position().xy(), at) < 0.05f) return int(i) + 1;
  return 0;
}

// ---- The marker ----

eng::SceneObject* DataLoader::marker() const {
  CameraMovement* camera = CameraMovement::mcamera.get();
  return camera ? camera->StarPoint.get() : nullptr;
}

void DataLoader::StarPointMove(int iLevelMovePoint) {
  int level = levelInThisWorld(iLevelMovePoint);
  eng::SceneObject* button = buttonOfLevel(level);
  // The drawn button's world position comes first; the table's place serves when the level has no
  // button.
  eng::Vec3 target = button ? button->position() : eng::Vec3(placeOfLevel(level), 0);
  StarPointMove_FirstEnd(target);
}

void DataLoader::StarPointMove_FirstEnd(eng::Vec3 v3End) {
  // Taps go off even if there is no marker to move, and this function does not turn them on again:
  // IEFromSwitchBack() does so itself after its wait.
  enableclick = false;
  eng::SceneObject* star = marker();
  if (!star) return;
  eng::Vec3 target = v3End + eng::Vec3{0, 0, kMarkerDepth};
  Ulti::MoveTo(*star, target.xy(), STARMOVE_TIME, target.z);
  startRoutine(stopanimation(), "stopanimation");
}

eng::Routine DataLoader::stopanimation() {
  eng::SceneObject* star = marker();
  eng::SceneObject* child = star ? star->child(0) : nullptr;
  if (!child) co_return;
  // The idle animation is stopped and the child put at its rest offset, so that it glides steadily
  // with the marker. The wait is as long as the move, so the idle starts again on arrival.
  if (auto* idle = child->getComponent<eng::Animation>()) idle->stop();
  child->localPosition = kMarkerChildRest;
  co_await eng::WaitSeconds{STARMOVE_TIME};
  startMarkerAnimation();
}

void DataLoader::startMarkerAnimation() {
  eng::SceneObject* star = marker();
  eng::SceneObject* child = star ? star->child(0) : nullptr;
  if (!child) return;
  if (auto* idle = child->getComponent<eng::Animation>()) {
    idle->setEnabled(true);
    idle->play("StarPoint");
  }
}

// ---- Where the marker goes when the map opens ----

bool DataLoader::frontierBeyondThisWorld() const { return getMaxLevelOfWorld() < m_iCurrentLevel; }

eng::Routine DataLoader::IEPlaceMarker() {
  eng::Prefs& prefs = eng::prefs();
  // A missing preference counts as "YES". The first visit goes before the way the map was entered,
  // but only on the first world's map.
  if (prefs.getString(KEY_FIRST_TIME_OPEN_GAME, "YES") == "YES" && world().sceneName() == kMapWorlds[0].scene) {
    co_await IEFirstVisit();
    co_return;
  }
  switch (CameraMovement::pStatusMoveFrom) {
    case eTypeMoveFrome::MOVE_FROM_HOME: co_await IEFromHome(); break;
    case eTypeMoveFrome::MOVE_FROME_PLAY_NEXT:
      // The frontier may have just left this world: with a last level of 500 and m_iCurrentLevel
      // 501 no button here fits, so the marker goes to the world switch instead.
      if (frontierBeyondThisWorld()) co_await IEFromSwitchBack();
      else co_await IEFromPlayNext();
      break;
    case eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_NEXT: co_await IEFromSwitchNext(); break;
    case eTypeMoveFrome::MOVE_FROME_MAP_SWITCH_PER: co_await IEFromSwitchBack(); break;
  }
}

eng::Routine DataLoader::IEFirstVisit() {
  // Stored before the move starts, so a map left halfway does not count as a first visit next
  // time.
  eng::prefs().setString(KEY_FIRST_TIME_OPEN_GAME, "NO");
  int first = getMinLevelOfWorld();
  eng::SceneObject* button = buttonOfLevel(first);
  StarPointMove_FirstEnd(button ? button->position() : eng::Vec3(placeOfLevel(first), 0));
  co_await eng::WaitSeconds{STARMOVE_TIME};
  openPopUp(first);
  storeLastPos(placeOfLevel(first));
  startMarkerAnimation();
}

eng::Routine DataLoader::IEFromHome() {
  startMarkerAnimation();
  // The frontier lies in a later world: no pop-up opens, and the map is freed for touches at once.
  if (frontierBeyondThisWorld()) {
    setFadeBlocking(false);
    enableclick = true;
    co_return;
  }
  co_await eng::NextFrame{};
  // The level last tapped, or the frontier if none is stored; one from another world becomes this
  // world's first level.
  openPopUp(levelInThisWorld(eng::prefs().getInt(KEY_LASTLEVEL, m_iCurrentLevel)));
}

eng::Routine DataLoader::IEFromPlayNext() {
  int level = levelInThisWorld(m_iCurrentLevel);
  StarPointMove(level);
  storeLastPos(placeOfLevel(level));
  // The pop-up waits until the marker has arrived.
  co_await eng::WaitSeconds{STARMOVE_TIME};
  openPopUp(level);
  startMarkerAnimation();
}

eng::Routine DataLoader::IEFromSwitchNext() {
  bool beyond = frontierBeyondThisWorld();
  int level = beyond ? getMinLevelOfWorld() : levelInThisWorld(m_iCurrentLevel);
  storeLastPos(placeOfLevel(level));
  startMarkerAnimation();
  co_await eng::WaitSeconds{1.f};
  // openPopUp() has to run first in this test: the fade blocks touches only if a pop-up did open,
  // so a locked level does not leave the map blocked.
  if (openPopUp(level) && beyond) setFadeBlocking(true);
}

eng::Routine DataLoader::IEFromSwitchBack() {
  CameraMovement* camera = CameraMovement::mcamera.get();
  // Without a switch object the marker stays where it is, but the steps below still free the map.
  if (eng::SceneObject* target = camera ? camera->objSwitchWorld.get() : nullptr) {
    eng::Vec3 at = target->position();
    StarPointMove_FirstEnd(at);
    storeLastPos(at.xy());
  }
  co_await eng::WaitSeconds{STARMOVE_TIME};
  startMarkerAnimation();
  setFadeBlocking(false);
  enableclick = true;
}

bool DataLoader::openPopUp(int level) {
  CameraMovement* camera = CameraMovement::mcamera.get();
  const Player* record = recordOfLevel(level);
  if (!camera || !record) return false;
  camera->PopUpShow(*record);
  return camera->isPopup;
}

void DataLoader::storeLastPos(eng::Vec2 place) {
  // KEY_LASTPOS holds y and KEY_LASTPOSX holds x, the same pair that Map::onPointerUp() writes.
  eng::prefs().setFloat(KEY_LASTPOS, place.y);
  eng::prefs().setFloat(KEY_LASTPOSX, place.x);
}

void DataLoader::setFadeBlocking(bool on) {
  if (eng::SceneObject* layer = fade.get())
    if (auto* group = layer->getComponent<eng::CanvasGroup>()) group->blocksRaycasts = on;
}

// ---- The loading bar ----

void DataLoader::setBar(float amount) {
  if (eng::UiImage* bar = processbar.get()) bar->fillAmount = amount;
}

void DataLoader::addToBar(float amount) {
  if (eng::UiImage* bar = processbar.get()) bar->fillAmount += amount;
}

void DataLoader::hideLoadingPanel() {
  eng::UiImage* bar = processbar.get();
  eng::SceneObject* parent = bar ? bar->object().parent() : nullptr;
  if (eng::SceneObject* panel = parent ? parent->parent() : nullptr) panel->setActive(false);
}
