/*
 * Builds the world map's canvas and returns pointers to the parts that others drive later.
 * buildMapUi calls the builders from back to front, so the loading panel made last covers the
 * rest. Most buttons reach their target through a handler that looks it up at click time and does
 * nothing if it is gone. The order of the pop-up's children is part of the contract, since they
 * are read by index.
 */
#include "scenes/map_panels.h"

#include "content/map_art.h"
#include "engine/animation.h"
#include "engine/format.h"
#include "engine/ui.h"
#include "flow/CameraMovement.h"
#include "flow/MapWorld.h"
#include "scenes/art.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/map_fade_look.h"
#include "scenes/map_star_counter.h"
#include "scenes/ui_build.h"
#include "services/ButtonActionController.h"
#include "services/ControlRate.h"

namespace scenes::map {
namespace {

using content::ButtonColor;
using content::Icon;
using hud::label;

constexpr eng::Vec2 kFull{eng::kDesignWidth, eng::kDesignHeight};
constexpr eng::Vec2 kPopUpCard{380, 400};

// The camera is looked up on each call and not when the handler is made, so the canvas may be
// built before a camera exists.
template <class F>
std::function<void()> onCamera(F call) {
  return [call] {
    if (CameraMovement* camera = CameraMovement::mcamera.get()) call(*camera);
  };
}

eng::UiScrollRect& buildContainer(eng::SceneObject& canvas, float scrollLength) {
  auto& view = uiGroup(canvas, "Container");
  auto& scroll = view.addComponent<eng::UiScrollRect>();
  scroll.size = kFull;
  scroll.contentHeight = scrollLength;
  scroll.passTaps = true;
  scroll.content = uiGroup(view, "Content");
  scroll.onMoved = onCamera([](CameraMovement& c) { c.CameraPosUpdate(); });
  // The map opens at its bottom; the camera then restores the height last seen.
  scroll.setAnchoredY(scroll.maxAnchoredY());
  return scroll;
}

void buildTopBar(eng::SceneObject& canvas, int worldNumber) {
  // Worlds count from 1 and the table from 0: world 1 reads entry 0. A worldNumber of 0 would wrap
  // to a huge index, so callers must pass a world that exists.
  const MapWorld& w = kMapWorlds[size_t(worldNumber - 1)];
  auto& bar = uiGroup(canvas, "TopBar", {0, 354});
  uiImage(bar, "Plate", {0, 0}, {464, 76}, eng::Color{0.06f, 0.03f, 0.14f, 1.f}, hud::plate({464, 76}));
  hud::iconButton(bar, "BtnHome", {-192, 0}, 64, Icon::Home, [] {
    if (ButtonActionController* click = ButtonActionController::Click.get()) click->HomeScene();
  });
  label(bar, "World", eng::format("World {}", worldNumber), {-34, 14}, 18, hud::kSoftText, false).size = {230, 26};
  auto& name = label(bar, "WorldName", content::mapTheme(worldNumber).name, {-34, -12}, 27, hud::kGoldText);
  name.size = {236, 36};
  uiImage(bar, "StarIcon", {118, 0}, {32, 32}, eng::Color::white(), hud::goldStar(32));
  auto& count = label(bar, "StarCount", "", {180, 0}, 17, hud::kCream);
  count.size = {96, 30};
  // The counter gets the still empty text and this world's first and last level.
  auto& counter = bar.addComponent<MapStarCounter>();
  counter.text = count;
  counter.firstLevel = w.firstLevel;
  counter.lastLevel = w.lastLevel;
}

eng::SceneObject& buildFade(eng::SceneObject& canvas) {
  // The colour starts fully clear, but as the group blocks touches from the start, MapFadeLook
  // raises the alpha to its dimAlpha at its first late update.
  auto& fade = uiImage(canvas, "Fade", {0, 0}, kFull, eng::Color{0.02f, 0.f, 0.08f, 0.f}, hud::white());
  auto& group = fade.object().addComponent<eng::CanvasGroup>();
  group.blocksRaycasts = true;  // until the buttons are drawn and the marker has found its place
  fade.object().addComponent<MapFadeLook>();
  return fade.object();
}

eng::Clip popUpClip() {
  eng::Clip clip{"PopUp", 0.3f, false, {}, {}};
  // Both axes share one curve, so the pop-up keeps its shape: it starts at half size, overshoots
  // to 1.06 at 0.18 seconds and settles at 1 at 0.3.
  for (auto axis : {eng::AnimProperty::ScaleX, eng::AnimProperty::ScaleY})
    clip.curves.push_back({"", axis, {{0.f, 0.5f}, {0.18f, 1.06f}, {0.3f, 1.f}}, eng::Ease::Out});
  return clip;
}

// Children in the order the map camera reads them: 1 to 3 the stars, 4 the best score, 6 the level number.
eng::SceneObject& buildPopUp(eng::SceneObject& canvas) {
  auto& popUp = uiGroup(canvas, "PopUp", {0, 10});
  auto& card = uiImage(popUp, "Card", {0, 0}, kPopUpCard, eng::Color::white(), hud::panel(kPopUpCard));
  // The caption hangs under the card and not under the pop-up; as a direct child of the pop-up it
  // would shift the stars and the texts after it by one.
  label(card.object(), "BestCaption", "Best", {-70, -42}, 22, hud::kSoftText, false).size = {120, 32};
  const eng::Vec2 stars[3] = {{-96, 58}, {0, 76}, {96, 58}};
  for (int i = 0; i < 3; ++i) {
    // The middle star is larger and sits higher. All three use the picture made for 100 units,
    // which the outer two show at 84.
    float size = i == 1 ? 100.f : 84.f;
    uiImage(popUp, eng::format("Star{}", i + 1), stars[i], {size, size}, eng::Color::white(), popUpStar(false));
  }
  label(popUp, "Best", "0", {50, -42}, 28, hud::kGoldText).size = {150, 36};
  const eng::Vec2 ribbon{330, 70};
  // Child 5. It must stay between the best score and the level number, or the level number would
  // no longer be child 6.
  uiImage(popUp, "Ribbon", {0, kPopUpCard.y / 2 - 8}, ribbon, eng::Color::white(), hud::banner(ribbon));
  label(popUp, "Level", "01", {0, kPopUpCard.y / 2 - 4}, 34, hud::kCream).size = {240, 46};
  hud::textButton(popUp, "BtnPlay", {0, -124}, {240, 84}, "Play", ButtonColor::Green,
                  onCamera([](CameraMovement& c) { c.ArcadeScene(); }));
  hud::iconButton(popUp, "BtnClose", {kPopUpCard.x / 2 - 22, kPopUpCard.y / 2 - 26}, 58, Icon::Close,
                  onCamera([](CameraMovement& c) { c.UnfreezeMap(); }));
  popUp.addComponent<eng::Animation>().addClip(popUpClip());
  // Hidden until a level is chosen; the children and the clip are in place before that.
  popUp.setActive(false);
  return popUp;
}

eng::SceneObject& buildRate(eng::SceneObject& canvas) {
  auto modal = hud::modalPanel(canvas, "Rate", "ENJOYING IT?");
  auto& rate = modal.root->addComponent<ControlRate>();
  eng::Ref<ControlRate> panel(rate);
  // Turns a ControlRate method into a click handler. It captures a reference to the panel, so a
  // click after the panel has gone calls nothing.
  auto on = [panel](void (ControlRate::*handler)()) {
    return [panel, handler] {
      if (ControlRate* p = panel.get()) (p->*handler)();
    };
  };
  label(*modal.card, "Ask", "Ten levels won! Would you rate us?", {0, 96}, 18, hud::kSoftText, false).size = {336, 40};
  hud::textButton(*modal.card, "BtnRate", {0, 10}, {250, 78}, "Rate now", ButtonColor::Green,
                  on(&ControlRate::ClickBtn_RateMapScene));
  hud::textButton(*modal.card, "BtnLater", {0, -80}, {220, 62}, "Later", ButtonColor::Blue,
                  on(&ControlRate::ClickBtn_Close));
  return *modal.root;
}

eng::UiImage& buildLoading(eng::SceneObject& canvas, int worldNumber) {
  const content::MapTheme& theme = content::mapTheme(worldNumber);
  // A plain colour: the panel is shown in the map's first frame, before any big picture is made.
  auto& panel = uiImage(canvas, "LoadingPanel", {0, 0}, kFull, theme.groundEdge, hud::white());
  // Makes the panel take the touches, so they do not reach the map and buttons behind it while
  // loading.
  panel.raycastTarget = true;
  label(panel.object(), "World", eng::format("World {}", worldNumber), {0, 60}, 26, hud::kSoftText, false);
  label(panel.object(), "Name", theme.name, {0, 20}, 40, hud::kGoldText).size = {440, 56};
  auto& frame = uiImage(panel.object(), "LoadingBarFrame", {0, -60}, {264, 30}, eng::Color::white(),
                        art::sprite(art::BarFrame));
  // The bar must stay two levels below the panel, inside the frame, because the panel is found
  // from the returned bar as its parent's parent.
  auto& bar = uiImage(frame.object(), "LoadingBar", {0, 0}, {252, 20}, eng::Color::white(), art::sprite(art::BarFill));
  bar.fill = eng::UiImage::Fill::Horizontal;
  bar.fillAmount = 0;
  return bar;
}

}  // namespace

// Made at 100 units, the size of the pop-up's middle star.
eng::Sprite popUpStar(bool earned) { return earned ? hud::goldStar(100) : hud::emptyStar(100); }

MapUi buildMapUi(eng::World& world, int worldNumber, float scrollLength) {
  auto& canvas = uiCanvas(world, "MapCanvas");
  MapUi ui;
  ui.container = &buildContainer(canvas, scrollLength);
  buildTopBar(canvas, worldNumber);
  ui.fade = &buildFade(canvas);
  ui.popUp = &buildPopUp(canvas);
  ui.rate = &buildRate(canvas);
  // The sizes repeat those used in buildPopUp and must change with them, or the list would name
  // pictures the pop-up does not show. The rate panel's card is kept apart, as it is needed only
  // when the question comes up.
  ui.pictures = {hud::panel(kPopUpCard), hud::banner({330, 70})};
  ui.ratePicture = hud::panel(hud::kCardSize);
  ui.loadingBar = &buildLoading(canvas, worldNumber);
  return ui;
}

}  // namespace scenes::map
