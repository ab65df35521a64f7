#include "scenes/shell_bot.h"

#include <algorithm>

#include "engine/ads/ad_layer.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/touchables.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/DataLoader.h"
#include "flow/MapWorld.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"

namespace scenes {
namespace {

constexpr float kWheelSteps = 4;      // a turn of the wheel per frame while a target is off the screen
constexpr float kTopBarPixels = 110;  // a tap there would land on the map's top bar
constexpr double kResultsPause = 2.5;  // the stars of the win panel come one by one

bool shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }

bool touchable(const eng::SceneObject& o) {
  auto* collider = o.getComponent<eng::Collider2D>();
  return o.activeInHierarchy() && collider && collider->enabled();
}

}  // namespace

double ShellBot::wakeAfter(const eng::World& world) const {
  return std::max(0.0, readyAt_ - world.time().unscaledTime);
}

void ShellBot::inject(eng::World& world, eng::Input& input) {
  double now = world.time().unscaledTime;
  if (world.sceneLoads() != sceneSeen_) {  // a new screen: let it appear first
    sceneSeen_ = world.sceneLoads();
    resultNoted_ = false;
    readyAt_ = now + kPause;
  }
  if (now < readyAt_) return;
  if (act(world, input)) readyAt_ = now + kPause;
}

bool ShellBot::act(eng::World& world, eng::Input& input) {
  if (closePopUps(world, input)) return true;
  const std::string& scene = world.sceneName();
  if (scene == "HomeScene") return onHome(world, input);
  if (scene == "PlayScene") return onPlay(world, input);
  if (mapWorldOf(scene)) return onMap(world, input);
  return false;
}

// An advert over the screen, a rate prompt: closed the way a player closes them.
bool ShellBot::closePopUps(eng::World& world, eng::Input& input) {
  auto* ads = world.findComponent<eng::ads::AdLayer>();
  if (ads && ads->fullScreenShown()) return pressButton(world, input, "Close");
  if (eng::SceneObject* rate = world.find("MenuRate"); rate && rate->activeInHierarchy())
    return pressButton(world, input, "BtnNo");
  CameraMovement* camera = CameraMovement::mcamera.get();
  if (camera && shown(camera->Rate)) return pressButton(world, input, "BtnLater");
  return false;
}

bool ShellBot::onHome(eng::World& world, eng::Input& input) { return pressButton(world, input, "BtnMap"); }

bool ShellBot::onMap(eng::World& world, eng::Input& input) {
  CameraMovement* camera = CameraMovement::mcamera.get();
  DataLoader* loader = DataLoader::Data.get();
  if (!camera || !loader) return false;
  int wanted = replay > 0 ? replay : DataLoader::m_iCurrentLevel;
  if (camera->isPopup) {
    if (camera->map.Level != wanted) return pressButton(world, input, "BtnClose");
    replay = 0;
    return pressButton(world, input, "BtnPlay");
  }
  if (!DataLoader::enableclick) return false;  // still drawing, or the marker on its way
  const MapWorld* here = mapWorldOf(world.sceneName());
  eng::SceneObject* target = loader->buttonOfLevel(wanted);
  if (!target && here) {  // the level lies in another world: the gate towards it
    int toward = wanted > here->lastLevel ? here->number + 1 : here->number - 1;
    target = world.find("BtnToWorld" + std::to_string(toward));
  }
  if (!target || !touchable(*target)) return false;
  if (pressInWorld(world, input, *target)) return true;
  // Off the screen: the wheel brings it nearer.
  float below = target->position().y - camera->object().position().y;
  input.moveTo(world.screenSize() * 0.5f);
  input.wheel = {0, below > 0 ? kWheelSteps : -kWheelSteps};
  return false;
}

bool ShellBot::onPlay(eng::World& world, eng::Input& input) {
  Timer* timer = Timer::timer.get();
  if (!timer) return false;
  bool won = shown(timer->WinUI), lost = shown(timer->LoseUI);
  if (!won && !lost) return false;
  if (!resultNoted_) {  // the panel counts its stars and saves the record first
    resultNoted_ = true;
    readyAt_ = world.time().unscaledTime + kResultsPause;
    return false;
  }
  if (!pressButton(world, input, won ? "BtnNext" : "BtnRetry")) return false;
  if (notedIn_ != world.sceneLoads()) noteResult(won);  // once, should the press need repeating
  notedIn_ = world.sceneLoads();
  return true;
}

void ShellBot::noteResult(bool won) {
  Played p;
  p.level = PLayerInfo::MapPlayer.Level;
  p.won = won;
  p.score = PLayerInfo::Info ? PLayerInfo::Info->Score : 0;
  if (const Player* record = DataLoader::recordOfLevel(p.level)) p.stars = record->Stars;
  played_.push_back(p);
}

bool ShellBot::pressButton(eng::World& world, eng::Input& input, const std::string& name) {
  std::vector<eng::Touchable> all = eng::touchables(world);
  const eng::Touchable* t = eng::findTouchable(all, name);
  if (!t) return false;
  eng::Vec2 at = t->kind == eng::Touchable::Kind::Collider && t->object
                     ? world.mainCamera()->worldToScreen(t->object->position())
                     : eng::designToScreen(world, t->place);
  input.press(at);
  input.release(at);
  return true;
}

bool ShellBot::pressInWorld(eng::World& world, eng::Input& input, const eng::SceneObject& object) {
  eng::Camera* camera = world.mainCamera();
  if (!camera) return false;
  eng::Vec2 at = camera->worldToScreen(object.position());
  eng::Vec2 screen = world.screenSize();
  if (at.x < 0 || at.x > screen.x || at.y < kTopBarPixels || at.y > screen.y - 40) return false;
  input.press(at);
  input.release(at);
  return true;
}

}  // namespace scenes
