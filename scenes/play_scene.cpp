/*
 * Assembles the play scene in one pass: buildPlayScene makes the camera, the depth layers and the
 * HUD first, because the builders after them take parents from Layers and handles from PlayHud.
 * The builders create objects, add components and fill their public fields with templates, sprites
 * and references; the behaviour in play belongs to those components. One blocker object, noSelect,
 * is shared by the jewel spawner and the game controller. Last, three listeners are pointed at the
 * controller, the effect spawner and the HUD's timer.
 */
#include "scenes/play_scene.h"

#include "board/GribManager.h"
#include "common/BoardCoords.h"
#include "board/JewelSpawner.h"
#include "board/SpawnController.h"
#include "content/cell_art.h"
#include "content/effect_art.h"
#include "content/jewel_art.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "flow/ComfortSettings.h"
#include "flow/Timer.h"
#include "play/BoardCursor.h"
#include "play/EffectSpawner.h"
#include "play/GameController.h"
#include "play/NoMoreMoveController.h"
#include "play/StarMove.h"
#include "play/Supporter.h"
#include "play/glass.h"
#include "scenes/BoardCameraFit.h"
#include "scenes/board_art.h"
#include "scenes/play_effects.h"
#include "scenes/play_hud.h"
#include "scenes/play_templates.h"
#include "scenes/required.h"

namespace {

// Board places are world positions: place (x, y) is drawn at world (x, y). Depths: cells behind, then the
// frame, the marks of broken jewels, the jewels, and the selection in front.
constexpr eng::Vec3 kBoardCentre{3, 4, 0};
// The camera stands at z -10, so a larger depth is farther away: 2 puts the cells behind the
// jewels at 0, and negative depths come in front of them.
constexpr float kCellDepth = 2.f;
constexpr float kBorderDepth = 1.5f;
constexpr float kCrashDepth = 1.f;
constexpr float kSelectorDepth = -0.3f;
constexpr float kFlashDepth = -6.f;
constexpr eng::Vec3 kStarEffectStart{3, 10, -3};
constexpr float kCoverDepth = -0.3f;  // in front of falling jewels, behind the flying effects
constexpr eng::Color kBackdrop = eng::Color::rgb8(18, 14, 38);

// Parents for what the later builders create; the world makes the objects and these are plain
// pointers to them. buildLayers fills the fields by position, so their order must match its list.
struct Layers {
  eng::SceneObject* grib;
  eng::SceneObject* border;
  eng::SceneObject* jewel;
  eng::SceneObject* crash;
  eng::SceneObject* effects;
  eng::SceneObject* screen;
};

eng::SceneObject& layer(eng::World& world, const char* name, eng::SceneObject* parent, float depth) {
  eng::SceneObject& o = world.createObject(name, parent);
  o.localPosition = {0, 0, depth};
  return o;
}

void buildSpawnCover(eng::World& world, eng::Color backdrop);

// The camera and the spawn cover get the same kBackdrop: the cover goes unnoticed only while it
// matches the colour around it, so the two must change together.
void buildCamera(eng::World& world) {
  eng::SceneObject& camera = world.createObject("Main Camera");
  camera.localPosition = {kBoardCentre.x, kBoardCentre.y, -10};
  auto& cam = camera.addComponent<eng::Camera>();
  cam.background = kBackdrop;
  camera.addComponent<scenes::BoardCameraFit>();
  buildSpawnCover(world, kBackdrop);
}

Layers buildLayers(eng::World& world) {
  eng::SceneObject& board = world.createObject("Board");
  return {&layer(world, "GribParent", &board, kCellDepth),   &layer(world, "BorderParent", &board, kBorderDepth),
          &layer(world, "JewelParent", &board, 0),          &layer(world, "JewelCrashParent", &board, kCrashDepth),
          &layer(world, "EffectParent", nullptr, 0),        &layer(world, "ScreenEffects", nullptr, 0)};
}

eng::SceneObject& sprite(eng::World& world, const char* name, eng::SceneObject* parent, eng::Sprite s, eng::Vec2 size,
                         int order) {
  eng::SceneObject& o = world.createObject(name, parent);
  auto& r = o.addComponent<eng::SpriteRenderer>();
  r.sprite = s;
  r.size = size;
  r.sortingOrder = order;
  return o;
}

GribManager& buildGrid(eng::World& world, const Layers& layers) {
  auto& grid = world.createObject("GribManager").addComponent<GribManager>();
  grid.GribParent = layers.grib;
  grid.BorderParent = layers.border;
  grid.CellTemplate = scenes::cellTemplate();
  // The sprite for n layers left lands at index n - 1: 1 goes to index 0 and 9 to index 8.
  for (int layersLeft = 1; layersLeft <= 9; ++layersLeft) grid.CellSprite.push_back(scenes::cellSprite(layersLeft));
  // Only overlays 4 and 5 get pictures here; the resize makes those indexes valid and leaves
  // entries 0 to 3 as default sprites.
  grid.EffectSprite.resize(6);
  grid.EffectSprite[4] = scenes::effectOverlaySprite(4);
  grid.EffectSprite[5] = scenes::effectOverlaySprite(5);
  for (int side = 0; side < 4; ++side) grid.border[size_t(side)] = scenes::borderSideTemplate(side);
  for (int c = 0; c < 8; ++c) grid.corner[size_t(c)] = scenes::cornerTemplate(c);
  return grid;
}

eng::SceneObject& buildStarEffect(eng::World& world) {
  eng::Sprite star = scenes::boardCellSprite("board/star", content::drawStar);
  eng::SceneObject& fly = sprite(world, "StarEffect", nullptr, star, {1.2f, 1.2f}, 60);
  fly.localPosition = kStarEffectStart;
  fly.addComponent<StarMove>();
  fly.setActive(false);
  return fly;
}

JewelSpawner& buildSpawner(eng::World& world, const Layers& layers, eng::SceneObject& noSelect) {
  auto& spawner = world.createObject("JewelSpawner").addComponent<JewelSpawner>();
  spawner.JewelParent = layers.jewel;
  spawner.JewelObject = scenes::jewelTemplate();
  // Filled in ascending order, so a kind from 0 to 6 is also the index of its sprite.
  for (int kind = 0; kind < 7; ++kind) spawner.JewelSprite.push_back(scenes::jewelSprite(kind));
  spawner.Star = scenes::starTemplate();
  spawner.JewelColor = scenes::magicJewelTemplate();
  spawner.StarEffect = buildStarEffect(world);
  spawner.NoSelect = noSelect;
  return spawner;
}

// The red flash over the board, switched off by its own clip's last frame.
eng::Animation& buildRedGlass(eng::World& world) {
  eng::Sprite red = scenes::boardSprite("fx/redGlass", 240, 400, [] { return content::drawRedGlass(240, 400); });
  eng::SceneObject& flash = sprite(world, "RedGlass", nullptr, red, {9.f, 15.f}, 90);
  flash.localPosition = {kBoardCentre.x, kBoardCentre.y, kFlashDepth};
  flash.getComponent<eng::SpriteRenderer>()->color.a = 0;
  auto& lens = flash.addComponent<glass>();
  auto& anim = flash.addComponent<eng::Animation>();
  lens.amin = anim;
  eng::Clip clip{"RedGlass", 0.45f, false, {}, {}};
  clip.curves.push_back({"", eng::AnimProperty::Alpha, {{0, 0}, {0.12f, 0.55f}, {0.45f, 0}}});
  // The event holds a Ref and checks it, so it does nothing if the glass component is gone. Its
  // time equals the clip's length, 0.45 s, when alpha is back at 0, so switching off cannot cut
  // the flash short.
  eng::Ref<glass> ref = lens;
  clip.events.push_back({0.45f, [ref] {
                           if (glass* g = ref.get()) g->DisableAnimator();
                         }});
  anim.addClip(std::move(clip));
  anim.setEnabled(false);
  return anim;
}

EffectSpawner& buildEffects(eng::World& world, const Layers& layers, const PlayHud& hud) {
  auto& effects = world.createObject("EffectSpawner").addComponent<EffectSpawner>();
  effects.parent = layers.effects;
  effects.EffectTemplates = scenes::effectTemplates();
  effects.arrPrefExpEffCrash = scenes::crashTemplates();
  effects.JewelCrashParent = layers.crash;
  effects.objScreen = layers.screen;
  effects.redglass = buildRedGlass(world);
  // Read once while the scene is built; this line does not follow a later change of the setting.
  effects.reducedFlashes = ComfortSettings::reducedFlashes();
  wireEffectSpawner(effects, hud.scores);
  return effects;
}

void buildSupporter(eng::World& world, const PlayHud& hud) {
  wireSupporter(world.createObject("Supporter").addComponent<Supporter>(), hud.hints);
}

// The drop and the no-more-moves check sit on one object and both start disabled, so building the
// scene does not set either going.
GameController& buildController(eng::World& world, const Layers& layers, eng::SceneObject& noSelect) {
  eng::SceneObject& dropper = world.createObject("SpawnController");
  auto& drop = dropper.addComponent<SpawnController>();
  auto& check = dropper.addComponent<NoMoreMoveController>();
  drop.scriptNoMoreMoveC = check;
  drop.setEnabled(false);
  check.setEnabled(false);

  eng::Sprite frame = scenes::boardCellSprite("board/selector", content::drawSelector);
  eng::SceneObject& selector = sprite(world, "Selector", nullptr, frame, {1.08f, 1.08f}, 15);
  selector.localPosition.z = kSelectorDepth;
  selector.setActive(false);

  eng::SceneObject& holder = world.createObject("GameController");
  auto& controller = holder.addComponent<GameController>();
  controller.Selector = selector;
  controller.drop = drop;
  controller.NoSelect = noSelect;

  eng::SceneObject& highlight = sprite(world, "KeyboardHighlight", layers.jewel, frame, {1.0f, 1.0f}, 14);
  highlight.getComponent<eng::SpriteRenderer>()->color = eng::Color{0.6f, 0.9f, 1.f, 0.8f};
  // Starts on the centre place (3, 4). Its z is -0.3 + 0.05 = -0.25 in the jewel layer at depth 0:
  // in front of the jewels, just behind the selector, whose sorting order is also one higher.
  highlight.localPosition = {3, 4, kSelectorDepth + 0.05f};
  highlight.setActive(false);
  holder.addComponent<BoardCursor>().Highlight = highlight;
  return controller;
}

// New jewels start above the board (rows 10, 11, ...): a strip in the backdrop's colour above the frame hides
// them until they fall in. The HUD is drawn over it.
void buildSpawnCover(eng::World& world, eng::Color backdrop) {
  constexpr float kHeight = 8.f;
  constexpr float kWidth = 14.f;
  eng::Image pixel(1, 1);
  pixel.at(0, 0) = 0xffffffffu;
  eng::Sprite white = scenes::boardSprite("board/white", [&pixel] { return pixel; });
  // Places are centred on whole numbers, so the top row, kBoardRows - 1, ends at kBoardRows - 0.5;
  // the border's pixels divided by a cell's pixels add the frame's thickness in world units. The
  // strip's centre goes 4 above that, half its height of 8, so its lower edge meets the frame's
  // top.
  float frameTop = kBoardRows - 0.5f + float(content::borderPixels(scenes::kCellPixels)) / float(scenes::kCellPixels);
  eng::SceneObject& cover = sprite(world, "SpawnCover", nullptr, white, {kWidth, kHeight}, 80);
  cover.localPosition = {kBoardCentre.x, frameTop + kHeight / 2, kCoverDepth};
  cover.getComponent<eng::SpriteRenderer>()->color = backdrop;
}

}  // namespace

PlayHud buildPlayScene(eng::World& world) {
  world.beginConstruction();
  buildCamera(world);
  Layers layers = buildLayers(world);
  PlayHud hud = buildPlayHud(world);
  // An empty handle throws SceneError here, before it is dereferenced and before the spawner and
  // controller are given the blocker.
  eng::SceneObject& noSelect = *scenes::required(hud.noSelect, "GameController.NoSelect");
  noSelect.setActive(true);  // the board is blocked until play opens
  buildGrid(world, layers);
  buildSpawner(world, layers, noSelect);
  EffectSpawner& effects = buildEffects(world, layers, hud);
  buildSupporter(world, hud);
  GameController& controller = buildController(world, layers, noSelect);
  // What the board tells the rest of the game goes to these three.
  BoardEvents::listener = controller;
  BoardEffects::listener = effects;
  LevelEvents::listener = *hud.timer;
  world.endConstruction();
  return hud;
}

void registerPlayScene(eng::World& world) {
  world.registerScene("PlayScene", [](eng::World& w) { buildPlayScene(w); });
}
