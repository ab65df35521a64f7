#include "scenes/map_scene.h"

#include <vector>

#include "content/map_art.h"
#include "engine/camera.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/CameraMovement.h"
#include "flow/CameraParallaxing.h"
#include "flow/DataLoader.h"
#include "flow/MapButtonCulling.h"
#include "flow/MapPositionTable.h"
#include "flow/MapWorld.h"
#include "flow/ParallaxWrap.h"
#include "flow/SetBackground.h"
#include "scenes/map_art.h"
#include "scenes/map_backdrop_fit.h"
#include "scenes/map_layer_fit.h"
#include "scenes/map_panels.h"
#include "scenes/map_pieces.h"
#include "scenes/map_scenery.h"
#include "scenes/off_frame_painter.h"
#include "scenes/services_object.h"
#include "services/CameraResolution.h"
#include "services/GameConfig.h"
#include "services/MultiResolution.h"

namespace scenes {
namespace {

// The backdrop covers what the camera sees on the tallest screen of its table (only the part the window
// shows is made); the layers repeat upwards.
constexpr eng::Vec2 kBackdropSize{5.4f, 11.f};
constexpr float kLayerPeriod = 11.f;
// The far layer's soft patches and small marks repeat sooner: as one of the near layer's height it would be
// the biggest picture of the map.
constexpr float kFarPeriod = kLayerPeriod / 2;
constexpr float kBackdropDepth = 60.f, kFarDepth = 55.f, kMidDepth = 50.f;  // behind everything, from the camera
constexpr float kParallaxSmoothing = 10.f;  // the layers follow the camera at 1 and 3 tenths of its moves

struct Built {
  eng::SceneObject* camera = nullptr;
  eng::SceneObject* marker = nullptr;
  std::vector<eng::Sprite> pictures;  // made off the frame while the map loads
  eng::SpriteRenderer* backdrop = nullptr;  // its picture too, once it has picked one
};

eng::SpriteRenderer& picture(eng::World& world, const char* name, eng::SceneObject& parent, eng::Sprite sprite,
                             eng::Vec2 size, eng::Vec3 at) {
  eng::SceneObject& o = world.createObject(name, &parent);
  o.localPosition = at;
  auto& r = o.addComponent<eng::SpriteRenderer>();
  r.sprite = sprite;
  r.size = size;
  return r;
}

// A layer of the backdrop's width repeating every `period` units, its pictures three periods high around the
// camera, made only as far across as the window shows.
eng::SceneObject& layer(eng::World& world, const char* name, eng::SceneObject& camera, int worldNumber,
                        content::MapLayer kind, float period, float depth, Built& built) {
  eng::SceneObject& holder = world.createObject(name, &camera);
  holder.localPosition = {0, 0, depth};
  auto& fit = holder.addComponent<MapLayerFit>();
  fit.worldNumber = worldNumber;
  fit.layer = kind;
  fit.whole = {kBackdropSize.x, period};
  for (const mapart::LayerPiece& p : fit.fit())
    if (p.sprite) built.pictures.push_back(p.sprite);
  holder.addComponent<ParallaxWrap>().period = period;
  holder.addComponent<MultiResolution>();
  return holder;
}

void buildCamera(eng::World& world, int worldNumber, Built& built) {
  eng::SceneObject& camera = world.createObject("Main Camera");
  camera.localPosition = {0, 0, -10};
  auto& cam = camera.addComponent<eng::Camera>();
  cam.background = content::mapTheme(worldNumber).groundEdge;
  camera.addComponent<CameraResolution>();

  auto& ground = picture(world, "Backdrop", camera, {}, kBackdropSize, {0, 0, kBackdropDepth});
  ground.object().addComponent<SetBackground>();
  auto& fit = ground.object().addComponent<MapBackdropFit>();
  fit.worldNumber = worldNumber;
  fit.whole = kBackdropSize;
  fit.fit();
  ground.object().addComponent<MultiResolution>();
  auto& parallax = camera.addComponent<CameraParallaxing>();
  parallax.smoothing = kParallaxSmoothing;
  parallax.backgrounds = {
      layer(world, "FarLayer", camera, worldNumber, content::MapLayer::Far, kFarPeriod, kFarDepth, built),
      layer(world, "MidLayer", camera, worldNumber, content::MapLayer::Near, kLayerPeriod, kMidDepth, built)};
  built.camera = &camera;
  built.backdrop = &ground;
}

// The map's own pieces in the world: buttons' parent, marker, gates, the first visit's start, the scenery.
void buildMapWorld(eng::World& world, int worldNumber, DataLoader& loader, CameraMovement& camera, Built& built) {
  const MapWorld& w = kMapWorlds[size_t(worldNumber - 1)];
  std::vector<eng::Vec2> places = MapPositionTable::load(GameConfig::LEVEL_MAX);
  eng::Vec2 first = places[size_t(w.firstLevel - 1)], last = places[size_t(w.lastLevel - 1)];
  eng::SceneObject& buttons = world.createObject("MapParent");
  buttons.addComponent<MapButtonCulling>();
  loader.mapParent = buttons;
  loader.map = map::levelButtonTemplate();
  loader.starSlots = map::starSlotTemplates();
  loader.MapSprite = map::levelButtonLooks(worldNumber);
  eng::SceneObject& marker = map::buildMarker(world, worldNumber == 1 ? 0.72f : 1.f);
  camera.StarPoint = marker;
  map::Gates gates = map::buildGates(world, worldNumber, first, last, CameraMovement::topCameraYOf(w.scene));
  camera.objSwitchWorld = gates.forward;
  if (worldNumber == int(kMapWorlds.size())) map::buildSummit(world, last);
  if (worldNumber == 1) {
    eng::SceneObject& start = world.createObject("StartPointForOpen");
    start.localPosition = {first.x - 0.9f, first.y - 1.1f, 0};
    camera.objStartPointForOpen = start;
  }
  map::buildFocus(world);
  auto& scenery = world.createObject("MapScenery").addComponent<MapScenery>();
  scenery.worldNumber = worldNumber;
  scenery.buttonRadius = worldNumber == 1 ? 0.32f : 0.46f;
  if (gates.forward) scenery.pathEnd = gates.forward->position().xy();
  built.marker = &marker;
  for (eng::Sprite s : loader.MapSprite) built.pictures.push_back(s);
}

}  // namespace

void buildMapScene(eng::World& world, int worldNumber) {
  world.beginConstruction();
  addSurvivingServices(world);
  Built built;
  buildCamera(world, worldNumber, built);
  auto& camera = built.camera->addComponent<CameraMovement>();
  auto& loader = world.createObject("DataLoader").addComponent<DataLoader>();
  buildMapWorld(world, worldNumber, loader, camera, built);

  map::MapUi ui = map::buildMapUi(world, worldNumber, CameraMovement::canvasLengthOf(world.sceneName()));
  camera.container = ui.container;
  camera.PopUp = ui.popUp;
  camera.star = {map::popUpStar(true), map::popUpStar(false)};
  camera.fade = ui.fade;
  camera.Rate = ui.rate;
  built.pictures.insert(built.pictures.end(), ui.pictures.begin(), ui.pictures.end());
  // Made ahead only for the visit that asks: otherwise it would be held unshown for the whole visit.
  if (CameraMovement::rateDue()) built.pictures.push_back(ui.ratePicture);
  loader.processbar = ui.loadingBar;
  loader.fade = ui.fade;
  if (mapart::madeAhead()) {
    auto& painter = world.createObject("Painter").addComponent<OffFramePainter>();
    painter.shownBy = {*built.backdrop};
    painter.pictures = built.pictures;
  }
  world.endConstruction();
}

void registerMapScenes(eng::World& world) {
  for (const MapWorld& w : kMapWorlds)
    world.registerScene(w.scene, [number = w.number](eng::World& wd) { buildMapScene(wd, number); });
}

}  // namespace scenes
