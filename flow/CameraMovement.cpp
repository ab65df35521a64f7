/*
 * Keeps a world map's scroll and its camera in step and decides when the map takes touches. The
 * scroll position is the master value: restoring a place, jumping to a level or paging by key
 * moves the scroll container, and the camera's y is worked out from it through one ratio. Awake
 * picks that ratio from the scene name, and start then relies on it to restore the stored height.
 * Opening the pop-up shuts both the shared click flag and the fade layer, closing it opens both
 * again, and the back key either closes the pop-up or leaves for home.
 */
#include "flow/CameraMovement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/DataLoader.h"
#include "flow/MapWorld.h"
#include "flow/PLayerInfo.h"
#include "flow/SoundController.h"
#include "services/ButtonActionController.h"
#include "services/GameConfig.h"

eng::Ref<CameraMovement> CameraMovement::mcamera;

namespace {

// The first two fields measure the same map in camera units and in UI units, so their quotient
// converts one into the other. The level bounds differ: bottomBelow is exclusive, topFrom
// inclusive.
struct WorldLimits {
  float camera;
  float canvas;
  // SetCurCamera: the map's bottom is shown below this level, its top above it.
  int bottomBelow;
  int topFrom;
};

// Rows are found by world number minus one, so their order must follow the world numbers.
constexpr std::array<WorldLimits, 5> kLimits{{
    {CameraMovement::ILIMIT_CAMERA_W1, CameraMovement::ILIMIT_CANVAS_W1, 24, 483},
    {CameraMovement::ILIMIT_CAMERA_W2, CameraMovement::ILIMIT_CANVAS_W2, 506, 999},
    {CameraMovement::ILIMIT_CAMERA_W3, CameraMovement::ILIMIT_CANVAS_W3, 1013, 1500},
    {CameraMovement::ILIMIT_CAMERA_W4, CameraMovement::ILIMIT_CANVAS_W4, 1510, 1999},
    {CameraMovement::ILIMIT_CAMERA_W5, CameraMovement::ILIMIT_CANVAS_W5, 2010, 2499},
}};

const WorldLimits& limitsOf(const std::string& scene) {
  const MapWorld* w = mapWorldOf(scene);
  return kLimits[size_t(w ? w->number - 1 : 0)];
}

constexpr float kViewHeight = eng::kDesignHeight;  // UI units of the map shown at once
// The distance is the quotient of the other two, 463 / 44500, and both match world 5's limits;
// change them together.
constexpr float kTestCamera = 463.f, kTestCanvas = 44500.f, kTestDistance = 0.010404495f;
constexpr float kPageStep = 640.f;  // UI units scrolled by Page Up / Down
constexpr float kAtEnd = 0.5f;      // UI units from an end of the scroll that count as there

// A stored float, or the default when it is not a finite number.
float storedFloat(const char* key, float def) {
  float v = eng::prefs().getFloat(key, def);
  return std::isfinite(v) ? v : def;
}

bool sameScene(const std::string& name, int world) { return name == kMapWorlds[size_t(world - 1)].scene; }

void setBlocking(const eng::Ref<eng::SceneObject>& layer, bool on) {
  if (eng::SceneObject* o = layer.get())
    if (auto* group = o->getComponent<eng::CanvasGroup>()) group->blocksRaycasts = on;
}

}  // namespace

float CameraMovement::canvasLengthOf(const std::string& sceneName) { return limitsOf(sceneName).canvas; }
float CameraMovement::topCameraYOf(const std::string& sceneName) {
  const WorldLimits& l = limitsOf(sceneName);
  // For world 1 this is 210 * (25000 - 800) / 25000 = 203.28, short of 210 because one view height
  // of the map stays on screen.
  return l.camera * (l.canvas - kViewHeight) / l.canvas;  // SetTopCamera's scroll, followed by the camera
}

void CameraMovement::awake() {
  mcamera = this;
  InitValue();
}

void CameraMovement::start() {
  // Divides by the distance that InitValue set in awake, so it cannot run before that.
  setLastpos();
  SetPoint();
  if (GameConfig* config = GameConfig::Instance()) config->ShowBanner(false);
  startRoutine(WaitShowRate(), "WaitShowRate");
  if (GameConfig* config = GameConfig::Instance()) config->GAnalytic_HitScreen();
}

bool CameraMovement::IsWorld1() const { return sameScene(m_StrScreenName, 1); }
bool CameraMovement::IsWorld2() const { return sameScene(m_StrScreenName, 2); }
bool CameraMovement::IsWorld3() const { return sameScene(m_StrScreenName, 3); }
bool CameraMovement::IsWorld4() const { return sameScene(m_StrScreenName, 4); }
bool CameraMovement::IsWorld5() const { return sameScene(m_StrScreenName, 5); }

void CameraMovement::InitValue() {
  m_StrScreenName = world().sceneName();
  const WorldLimits& limits = limitsOf(m_StrScreenName);
  m_iLimitCameraCur = limits.camera;
  m_iLimitCanvasCur = limits.canvas;
  eng::prefs().setString(ButtonActionController::KEY_CUR_MAP_SCENE, m_StrScreenName);
  // For world 1, 210 / 25000 = 0.0084 camera units per UI unit of scroll.
  distance = m_iLimitCameraCur / m_iLimitCanvasCur;
}

// ---- The scroll position ----

float CameraMovement::containerY() const {
  // The scroll rect counts from 0 at the map's top to its maximum at the bottom. Subtracting the
  // maximum puts 0 at the bottom and makes higher places negative; setContainerY is the inverse.
  const eng::UiScrollRect* scroll = container.get();
  return scroll ? scroll->anchoredY() - scroll->maxAnchoredY() : 0.f;
}

void CameraMovement::setContainerY(float y) {
  if (eng::UiScrollRect* scroll = container.get()) scroll->setAnchoredY(y + scroll->maxAnchoredY());
}

void CameraMovement::setLastpos() {
  // Clamping keeps a height stored on a taller map within this one. It would let a NaN through,
  // which is why storedFloat filters first.
  float a = std::clamp(storedFloat(DataLoader::KEY_LASTPOS, 0.f), 0.f, m_iLimitCameraCur);
  object().localPosition.y += a;
  // The sign flips because the camera rises as the scroll falls: in world 1 a height of 105 gives
  // -105 / 0.0084 = -12500.
  setContainerY(-a / distance);
}

void CameraMovement::SetPoint() {
  eng::SceneObject* marker = StarPoint.get();
  if (!marker) return;
  // The fallback counts only for a coordinate with no finite stored value; it is the start point
  // while the first-open flag still reads YES, otherwise the origin.
  eng::Vec2 fallback{};
  if (eng::prefs().getString(DataLoader::KEY_FIRST_TIME_OPEN_GAME, "YES") == "YES")
    if (eng::SceneObject* start = objStartPointForOpen.get()) fallback = start->position().xy();
  marker->localPosition.x = storedFloat(DataLoader::KEY_LASTPOSX, fallback.x);
  marker->localPosition.y = storedFloat(DataLoader::KEY_LASTPOS, fallback.y);
}

void CameraMovement::CameraPosUpdate() {
  // The inverse of the conversion in setLastpos: a scroll of -12500 at 0.0084 puts the camera at
  // 105.
  object().localPosition.y = -(containerY() * distance);
  if (setstate) movement = true;
}

void CameraMovement::SetTopCamera() { setContainerY(kViewHeight - m_iLimitCanvasCur); }
void CameraMovement::SetBotCamera() { setContainerY(0); }

void CameraMovement::SetCurCamera(int iIndexTest) {
  DataLoader* loader = DataLoader::Data.get();
  auto yOfPoint = [loader](int index) {
    return loader ? loader->placeOfLevel(index + 1).y : 0.f;  // index of mappos, clamped to the table
  };
  // A non-negative index replaces the limits and the distance from InitValue, and they stay
  // replaced after the call. Index 0 means level 1.
  if (iIndexTest >= 0) {
    m_iLimitCameraCur = kTestCamera;
    m_iLimitCanvasCur = kTestCanvas;
    distance = kTestDistance;
    setContainerY(-yOfPoint(iIndexTest) / distance);
    return;
  }
  const WorldLimits& limits = limitsOf(m_StrScreenName);
  int level = DataLoader::m_iLastLevelOffline;
  // In world 1, level 23 shows the bottom, levels 24 to 482 scroll to their own place on the map,
  // and 483 shows the top.
  if (level < limits.bottomBelow) SetBotCamera();
  else if (level >= limits.topFrom) SetTopCamera();
  else setContainerY(-yOfPoint(level - 1) / distance);
}

// ---- The level pop-up ----

void CameraMovement::PopUpShow(const Player& _map) {
  // A map opened before its world is reached (a stored or given scene name) names a locked level: its Play
  // would start it. The map is left free instead, as after a pop-up closes.
  if (_map.Locked) {
    eng::Log::info(eng::format("level {} is locked: no pop-up", _map.Level));
    DataLoader::enableclick = true;
    setBlocking(fade, false);
    return;
  }
  eng::SceneObject* popUp = PopUp.get();
  // Set before the panel is looked up, so the back key can still unfreeze the map when there is no
  // panel.
  isPopup = true;
  FreezeMap();
  // A copy, so ArcadeScene later starts the level shown here whatever happens to the caller's
  // record.
  map = _map;
  if (!popUp) return;
  for (size_t i = 0; i < 3; ++i) {
    eng::SceneObject* slot = popUp->child(1 + i);
    auto* image = slot ? slot->getComponent<eng::UiImage>() : nullptr;
    // With 2 stars, slots 0 and 1 take the earned sprite and slot 2 the empty one. Children are
    // found by position, so reordering the panel's children breaks this.
    size_t look = int(i) < map.Stars ? 0 : 1;
    if (image && look < star.size()) image->sprite = star[look];
  }
  if (eng::SceneObject* best = popUp->child(4))
    if (auto* text = best->getComponent<eng::UiText>()) text->text = std::to_string(map.HightScore);
  if (eng::SceneObject* number = popUp->child(6))
    if (auto* text = number->getComponent<eng::UiText>()) text->text = eng::format("{:02}", map.Level);
  popUp->setActive(true);
  if (auto* anim = popUp->getComponent<eng::Animation>()) {
    anim->setEnabled(true);
    anim->play("PopUp");
  }
}

void CameraMovement::FreezeMap() {
  DataLoader::enableclick = false;
  setBlocking(fade, true);
}

// Undoes both halves of FreezeMap; leaving either one out would keep the map from answering
// touches.
void CameraMovement::UnfreezeMap() {
  if (SoundController* sound = SoundController::Sound.get()) sound->Click();
  if (eng::SceneObject* popUp = PopUp.get()) popUp->setActive(false);
  isPopup = false;
  DataLoader::enableclick = true;
  setBlocking(fade, false);
}

void CameraMovement::ArcadeScene() {
  if (ButtonActionController* click = ButtonActionController::Click.get()) click->ArcadeScene(map);
}

void CameraMovement::ShowSatisfiedMenu() {
  if (eng::SceneObject* menu = objSatisfied.get()) menu->setActive(true);
}

// ---- Every frame ----

void CameraMovement::update() {
  const eng::Input& in = world().input();
  // A drag against the end of the map moves nothing, yet it is a drag all the same: the release must not act.
  if (const eng::UiScrollRect* scroll = container.get(); scroll && setstate && scroll->isDragging()) movement = true;
  int backs = in.keyPresses(eng::Key::Back);
  // Presses are handled one by one: two in a frame with the pop-up open close it first and then go
  // home. The return stops further presses from asking for home again.
  for (int i = 0; i < backs; ++i) {
    if (!isPopup) {
      if (ButtonActionController* click = ButtonActionController::Click.get()) click->HomeScene();
      return;
    }
    UnfreezeMap();
  }
  if (backs == 0) scrollByKeys();
}

// Page Up / Down scroll the map while nothing is open over it; the arrow keys are the focus's (MapFocus), and
// scroll it past the ends of the path.
void CameraMovement::scrollByKeys() {
  for (const eng::KeyEvent& e : world().input().keyEvents())
    if (e.key == eng::Key::PageUp || e.key == eng::Key::PageDown) scrollByKey(e.key == eng::Key::PageUp ? 1 : -1, kPageStep);
}

bool CameraMovement::scrollByKey(int upward, float units) {
  eng::UiScrollRect* scroll = container.get();
  if (!scroll || isPopup) return false;
  if (eng::SceneObject* layer = fade.get())
    if (auto* group = layer->getComponent<eng::CanvasGroup>(); group && group->blocksRaycasts) return false;
  // The raw anchored y is used here, 0 at the top, so going up means subtracting units. The
  // half-unit margin lets a scroll that stops just short of an end count as finished.
  bool atEnd = upward > 0 ? scroll->anchoredY() <= kAtEnd : scroll->anchoredY() >= scroll->maxAnchoredY() - kAtEnd;
  if (atEnd) return false;
  scroll->scrollBy(upward > 0 ? -units : units);
  return true;
}

bool CameraMovement::rateDue() {
  const Player& played = PLayerInfo::MapPlayer;
  int won = PLayerInfo::m_iLevelWinCount;
  // Wins of 10, 20 and so on qualify from level 16 up; the check for more than 0 is needed because
  // 0 % 10 is also 0.
  return played.Level > 15 && won > 0 && won % 10 == 0;
}

eng::Routine CameraMovement::WaitShowRate() {
  // The condition is read after the wait, so it judges the record and win count as they stand
  // three seconds later.
  co_await eng::WaitSeconds{3.f};
  if (rateDue())
    if (eng::SceneObject* rate = Rate.get()) rate->setActive(true);
}
