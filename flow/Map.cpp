/*
 * Dresses one level button from its record and turns a tap on it into the level's pop-up.
 * SetMapInfo() reads `map`, so that has to be filled first; it ends in showParts(), which switches
 * the renderers by lock and drawn state. Press and release share static flags with the camera, and
 * a release after a drag is dropped.
 */
#include "flow/Map.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/SoundController.h"

namespace {

// Child order of a button: face 0, number 1, stars 2 to 4. The star slots are appended, so the
// template must hold the first two in this order.
constexpr size_t kFace = 0, kNumber = 1, kFirstStar = 2, kStarSlots = 3;
enum Look : size_t { kLocked = 0, kOpen = 1, kWon = 2, kEarnedStar = 3, kEmptyStar = 4 };

eng::SpriteRenderer* rendererOf(const eng::SceneObject& button, size_t child) {
  eng::SceneObject* o = button.child(child);
  return o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

}  // namespace

void Map::SetMapInfo() {
  DataLoader* loader = DataLoader::Data.get();
  // A missing loader or a short sprite list gives an empty sprite instead of a read past the end.
  auto look = [loader](size_t i) { return loader && i < loader->MapSprite.size() ? loader->MapSprite[i] : eng::Sprite{}; };
  eng::SceneObject& button = object();
  bool locked = map.Locked;
  int stars = std::clamp(map.Stars, 0, int(kStarSlots));
  if (auto* face = rendererOf(button, kFace)) face->sprite = look(locked ? kLocked : stars > 0 ? kWon : kOpen);
  // Added before the loop below, so that new slots get their star sprites in the same call.
  if (!locked && loader) addStarSlots(loader->starSlots);
  for (size_t i = 0; i < kStarSlots; ++i)
    if (eng::SpriteRenderer* slot = rendererOf(button, kFirstStar + i))
      slot->sprite = look(int(i) < stars ? kEarnedStar : kEmptyStar);
  if (eng::SceneObject* number = button.child(kNumber)) {
    number->setActive(true);
    if (auto* text = number->getComponent<eng::TextMesh>()) {
      size_t digits = text->text.size();
      // Worked out from numberHeight, not from the current height, so repeated calls do not shrink
      // the text further.
      text->height = numberHeight * (digits >= 4 ? 0.74f : digits == 3 ? 0.88f : 1.f);
      text->color = locked ? lockedNumberColor : numberColor;
    }
  }
  // A locked level's button takes no presses.
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(!locked);
  showParts();
}

void Map::addStarSlots(const std::vector<eng::World::Template>& slots) {
  eng::SceneObject& button = object();
  // Slots already there are counted, so a second call adds none: with 3 children, made is 1 and
  // slots 1 and 2 follow. The test keeps the unsigned difference from wrapping when there are
  // fewer than 2.
  const size_t made = button.childCount() > kFirstStar ? button.childCount() - kFirstStar : 0;
  for (size_t i = made; i < std::min(slots.size(), kStarSlots); ++i)
    if (slots[i]) world().instantiate(slots[i], &button);
}

void Map::setDrawn(bool drawn) {
  if (drawn == drawn_) return;
  drawn_ = drawn;
  showParts();
}

// The face and number while drawn; the star slots as well unless the level is locked.
void Map::showParts() const {
  const eng::SceneObject& button = object();
  if (auto* face = rendererOf(button, kFace)) face->setEnabled(drawn_);
  if (eng::SceneObject* number = button.child(kNumber))
    if (auto* text = number->getComponent<eng::TextMesh>()) text->setEnabled(drawn_);
  for (size_t i = 0; i < kStarSlots; ++i)
    if (eng::SpriteRenderer* slot = rendererOf(button, kFirstStar + i)) slot->setEnabled(drawn_ && !map.Locked);
}

void Map::setFaceScale(float scale) const {
  if (eng::SceneObject* face = object().child(kFace)) face->localScale = {scale, scale, 1};
}

// A press that becomes a drag of the map marks `movement` (CameraMovement::CameraPosUpdate), so its release
// does nothing: setstate tells the camera that a button is held.
void Map::onPointerDown() {
  // Cleared at the press, so that a drag marked from here on belongs to this press.
  CameraMovement::movement = false;
  CameraMovement::setstate = true;
  if (DataLoader::enableclick) setFaceScale(kFacePressedScale);
}

void Map::onPointerUp() {
  CameraMovement::setstate = false;
  setFaceScale(kFaceScale);  // also after a drag, so that no button stays swollen
  if (DataLoader::enableclick && !CameraMovement::movement) {
    if (SoundController* sound = SoundController::Sound.get()) sound->Click();
    eng::Prefs& prefs = eng::prefs();
    // The old place and level are dropped, then written anew from this button; the map reads
    // KEY_LASTLEVEL when it is next entered from home.
    for (const char* key : {DataLoader::KEY_LASTPOS, DataLoader::KEY_LASTPOSX, DataLoader::KEY_LASTLEVEL})
      prefs.deleteKey(key);
    eng::Vec3 at = object().position();
    prefs.setFloat(DataLoader::KEY_LASTPOS, at.y);
    prefs.setFloat(DataLoader::KEY_LASTPOSX, at.x);
    prefs.setInt(DataLoader::KEY_LASTLEVEL, map.Level);
    if (CameraMovement* camera = CameraMovement::mcamera.get()) {
      if (eng::SceneObject* marker = camera->StarPoint.get()) {
        marker->localPosition.x = at.x;
        marker->localPosition.y = at.y;
      }
      camera->PopUpShow(map);
    }
  }
  CameraMovement::movement = false;
}
