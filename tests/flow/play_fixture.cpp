/*
 * Builds a small play scene in a world of its own and steps it by hand. The constructor registers
 * the scene builders; loadPlay writes the static selection, builds the scene and runs a frame, and
 * openPlay then starts the clock and unblocks the board, so they are called in that order. The
 * accessors go through the components' static instances and need a loaded play scene. Time moves
 * through frame(), which the other stepping helpers repeat.
 */
#include "play_fixture.h"

#include <algorithm>
#include <memory>

#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "common/RunState.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/prefs.h"
#include "flow/PLayerInfo.h"
#include "flow/Timer.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "scenes/services_object.h"
#include "tests/support/test_support.h"

namespace {

void buildFixtureScene(eng::World& world, PlayHud& hud) {
  auto& camera = world.createObject("Main Camera").addComponent<eng::Camera>();
  camera.object().localPosition = {3, 4, -10};
  auto& controller = world.createObject("GameController").addComponent<GameController>();
  auto& spawner = world.createObject("JewelSpawner").addComponent<JewelSpawner>();
  spawner.JewelParent = &world.createObject("JewelParent");
  // Comes before the lines below, which take their references from the finished HUD.
  hud = buildPlayHud(world);
  auto& effects = world.createObject("EffectSpawner").addComponent<EffectSpawner>();
  wireEffectSpawner(effects, hud.scores);
  controller.NoSelect = hud.noSelect;
  spawner.NoSelect = hud.noSelect;
  // The listeners are static, so each build has to point them at the new scene's components: the
  // board reports to the controller, effects go to the spawner and level events to the clock.
  BoardEvents::listener = controller;
  BoardEffects::listener = effects;
  LevelEvents::listener = *hud.timer;
}


}  // namespace

PlayFixture::PlayFixture() {
  // Nothing here looks at pixels: a small window keeps the HUD's pictures small and quick to draw.
  world.setScreenSize({96, 160});
  testsupport::registerSilentClips();
  // googletest constructs a fixture per test, so each test gets a newly made store.
  eng::installPrefs(std::make_unique<eng::Prefs>());
  eng::Audio::clearHistory();
  RunState::reset();
  // Refills hud on every build; references copied from it before a reload belong to the old scene.
  world.registerScene("PlayScene", [this](eng::World& w) {
    loads.push_back("PlayScene");
    buildFixtureScene(w, hud);
  });
  for (const char* name : {"HomeScene", "MapScene", "MapScene_World2"})
    world.registerScene(name, [this, name](eng::World& w) {
      // name is captured by value and points to a string literal, so it is still valid when the
      // scene is built later.
      loads.push_back(name);
      addSurvivingServices(w);
    });
}

// Static state outlives the fixture, so it is reset here as well as in the constructor.
PlayFixture::~PlayFixture() { RunState::reset(); }

void PlayFixture::loadPlay(int mode, int level) {
  PLayerInfo::MODE = uint8_t(mode);
  // A default record replaces the old one, so stars or a best score must be set after loadPlay.
  Player record;
  record.Level = level;
  record.Name = std::to_string(level);
  PLayerInfo::MapPlayer = record;
  world.loadSceneNow("PlayScene");
  frame();  // the starts run
}

void PlayFixture::openPlay() {
  timer().TimeTick(true);
  controller().GameState = Timer::PLAYING;
  if (hud.noSelect) hud.noSelect->setActive(false);
}

void PlayFixture::frame(float dt) {
  world.step(dt, input);
  input.nextFrame();
}

void PlayFixture::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void PlayFixture::runFor(float seconds) {
  // The small margin keeps rounding from adding a frame: for 0.5 s, the 30th frame runs at t =
  // 0.483, and then t is about 0.5, past 0.4999, and the loop ends.
  for (float t = 0; t < seconds - 1e-4f; t += kFrame) frame();
}

void PlayFixture::pressBack() {
  // Set before the step so the world sees the key; frame() then moves the input on.
  input.backDown = true;
  frame();
}

Timer& PlayFixture::timer() { return *Timer::timer; }
GameController& PlayFixture::controller() { return *GameController::action; }
JewelSpawner& PlayFixture::spawner() { return *JewelSpawner::spawn; }
int PlayFixture::state() { return controller().GameState; }

int PlayFixture::score() const {
  auto* info = PLayerInfo::Info.get();
  // -1 tells a missing PLayerInfo from a true score of 0.
  return info ? info->Score : -1;
}

bool PlayFixture::shown(const eng::Ref<eng::SceneObject>& object) const {
  return object && object->activeInHierarchy();
}

JewelObj& PlayFixture::placeJewel(int x, int y, int type, int power) {
  JewelSpawner& s = spawner();
  auto& object = world.createObject("Jewel", s.JewelParent.get());
  object.localPosition = {float(x), float(y), 0};
  auto& jewel = object.addComponent<JewelObj>();
  jewel.jewel.JewelType = type;
  jewel.jewel.JewelPower = power;
  jewel.jewel.JewelPosition = {float(x), float(y)};
  eng::Collider2D::box(object, {1, 1});
  // The sprite child carries the jewel's clips; only the greying one matters here.
  auto& anim = world.createObject("Sprite", &object).addComponent<eng::Animation>();
  anim.addClip(eng::Clip{"Disable", 0.3f, false, {}, {}});
  // Indexed by column, then row. Both grids and the positions above must name the same cell, and x
  // and y must lie within the grid, since a negative value would wrap in the cast.
  s.JewelGribScript[size_t(x)][size_t(y)] = &jewel;
  s.JewelGrib[size_t(x)][size_t(y)] = &object;
  return jewel;
}

int PlayFixture::interstitials(const std::string& placement) const {
  return log.count("Interstitial requested at placement " + placement);
}

int PlayFixture::clicks() const {
  const auto& played = eng::Audio::history();
  return int(std::count(played.begin(), played.end(), "Click"));
}
