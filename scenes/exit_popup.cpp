/*
 * Builds the exit pop-up on its own canvas and wires it to an AdsGameController. One card holds
 * two alternative contents, the promoted app and a plain question, plus the Quit and Close buttons
 * common to both. The controller receives references to the parts. Clicks go through onInstance,
 * which looks up the controller's live instance at the moment of the click, so a button does not
 * depend on the controller it was built beside.
 */
#include "scenes/exit_popup.h"

#include "engine/world.h"
#include "scenes/cross_promotion.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/ui_build.h"
#include "services/AdsGameController.h"

namespace scenes {
namespace {

using content::ButtonColor;

constexpr int kSortingOrder = 600;
constexpr eng::Vec2 kShot{336, 168};

// What shows with a promoted app: the invitation, the screenshot in its frame, the name and the store button.
void buildAppParts(eng::SceneObject& card, AdsGameController& controller) {
  auto& invite = hud::label(card, "Invite", "Before you go, try this one:", {0, 168}, 20, hud::kSoftText, false);
  invite.size = {360, 30};
  auto& shot = uiImage(card, "Screenshot", {0, 66}, kShot, eng::Color::white(), promoPlaceholder());
  // The frame is a child of the screenshot, centred on it and 4 units wider on each side: 344 by
  // 176 around 336 by 168. It follows its parent's visibility and so needs no entry in arrObjApp.
  uiImage(shot.object(), "Frame", {0, 0}, {kShot.x + 8, kShot.y + 8}, eng::Color::white(),
          promoFrame({kShot.x + 8, kShot.y + 8}));
  auto& name = hud::label(card, "Name", "", {0, -46}, 27, hud::kGoldText);
  name.size = {360, 40};
  auto& yes = hud::textButton(card, "BtnYes", {0, -114}, {250, 72}, "Get it free", ButtonColor::Green,
                              onInstance<AdsGameController>([](AdsGameController& c) { c.OnClickBtn_Yes(); }));
  controller.m_ImgSS = shot;
  controller.m_txName = name;
  // The parts that belong to the promoted app, gathered so that the controller can treat them as
  // one set. A new app-related element directly on the card must be added here too.
  controller.arrObjApp = {invite.object(), shot.object(), name.object(), yes.object()};
}

// What shows instead when there is no app to promote.
eng::SceneObject& buildQuestion(eng::SceneObject& card) {
  auto& question = uiGroup(card, "Question");
  hud::label(question, "Ask", "Leave the game now?", {0, 96}, 26, hud::kCream).size = {360, 46};
  hud::label(question, "Saved", "Your progress is saved.", {0, 46}, 20, hud::kSoftText, false).size = {360, 30};
  uiImage(question, "Star", {0, -26}, {84, 84}, eng::Color::white(), hud::goldStar(84));
  hud::textButton(question, "BtnStay", {0, -114}, {250, 72}, "Keep playing", ButtonColor::Green,
                  onInstance<AdsGameController>([](AdsGameController& c) { c.OnClickBtn_Close(); }));
  return question;
}

}  // namespace

void addExitPopup(eng::World& world) {
  auto& root = uiCanvas(world, "AdsGame", kSortingOrder);
  auto& controller = root.addComponent<AdsGameController>();
  hud::Modal modal = hud::modalPanel(root, "ExitPopup", "LEAVING SO SOON?", 24);  // the longest header: smaller to stay on the plaque
  eng::SceneObject& card = *modal.card;
  buildAppParts(card, controller);
  controller.objNoApp = buildQuestion(card);
  // Placed directly on the card and in neither set, so it is there with or without an app.
  hud::textButton(card, "BtnNo", {0, -192}, {200, 58}, "Quit", ButtonColor::Red,
                  onInstance<AdsGameController>([](AdsGameController& c) { c.OnClickBtn_No(); }));
  // In the card's corner under the ribbon's tail.
  hud::iconButton(card, "BtnClose", {hud::kCardSize.x / 2 - 34, hud::kCardSize.y / 2 - 44}, 48, content::Icon::Close,
                  onInstance<AdsGameController>([](AdsGameController& c) { c.OnClickBtn_Close(); }));
  controller.objAdsGameComponent = modal.root;
}

}  // namespace scenes
