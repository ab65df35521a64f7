#include "scenes/play_help_panels.h"

#include <string>
#include <vector>

#include "play/Supporter.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/play_hud.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

using content::ButtonColor;
using hud::label;

void lines(eng::SceneObject& parent, const std::vector<std::string>& texts, float top, float fontSize = 22) {
  float y = top;
  for (size_t i = 0; i < texts.size(); ++i, y -= fontSize * 1.35f)
    label(parent, "Line" + std::to_string(i), texts[i], {0, y}, fontSize, hud::kCream, false).size = {340, 34};
}

eng::SceneObject& helpPageMatch(eng::SceneObject& card) {
  auto& page = uiGroup(card, "Page1");
  for (int i = 0; i < 3; ++i) uiImage(page, "Jewel" + std::to_string(i), {-66.f + 66.f * float(i), 150}, {60, 60},
                                      eng::Color::white(), hud::jewel(4, 60));
  lines(page, {"Swap two neighbouring jewels", "to line up 3 or more of a kind."}, 94);
  auto& layered = uiImage(page, "LayeredCell", {0, 6}, {70, 70}, eng::Color::white(), hud::cell(3, 70));
  uiImage(layered.object(), "Jewel", {0, 0}, {54, 54}, eng::Color::white(), hud::jewel(2, 54));
  lines(page, {"Every match on a glowing cell", "wears one of its layers away."}, -52);
  return page;
}

eng::SceneObject& helpPageStar(eng::SceneObject& card) {
  auto& page = uiGroup(card, "Page2");
  for (int i = 0; i < 3; ++i) uiImage(page, "Cell" + std::to_string(i), {40, 160.f - 48.f * float(i)}, {46, 46},
                                      eng::Color::white(), hud::cell(1, 46));
  uiImage(page, "Star", {40, 160}, {44, 44}, eng::Color::white(), hud::star(44));
  uiImage(page, "Arrow", {-24, 112}, {34, 120}, eng::Color::white(), hud::arrowDown({34, 120}));
  lines(page, {"Clear every glowing cell", "and a star appears."}, 12);
  lines(page, {"Bring the star down to the", "bottom of its column to win!"}, -52);
  lines(page, {"Match 4 for a Boom jewel, 5 for Magic!"}, -110, 17);
  page.setActive(false);
  return page;
}

}  // namespace

eng::SceneObject& buildHelpPanel(eng::SceneObject& canvas) {
  auto modal = hud::modalPanel(canvas, "objMenuHelp", "HOW TO PLAY");
  eng::SceneObject& card = *modal.card;
  eng::Ref<eng::SceneObject> panel(modal.root);
  eng::Ref<eng::SceneObject> first(helpPageMatch(card));
  eng::Ref<eng::SceneObject> second(helpPageStar(card));
  eng::Ref<eng::UiImage> dot1(uiImage(card, "Dot1", {-14, -140}, {14, 14}, hud::kGoldText, hud::disc(14)));
  eng::Ref<eng::UiImage> dot2(uiImage(card, "Dot2", {14, -140}, {14, 14}, hud::kSoftText, hud::disc(14)));

  auto& next = hud::textButton(card, "BtnNext", {0, -180}, {200, 64}, "Next", ButtonColor::Blue, {});
  eng::Ref<eng::SceneObject> nextButton(next.object());
  auto& done = hud::textButton(card, "BtnClose", {0, -180}, {200, 64}, "Got it!", ButtonColor::Green, {});
  eng::Ref<eng::SceneObject> doneButton(done.object());
  done.object().setActive(false);

  next.onClick([=] {
    hud::clickSound();
    if (first) first->setActive(false);
    if (second) second->setActive(true);
    if (dot1) dot1->color = hud::kSoftText;
    if (dot2) dot2->color = hud::kGoldText;
    if (nextButton) nextButton->setActive(false);
    if (doneButton) doneButton->setActive(true);
  });
  done.onClick([=] {
    hud::clickSound();
    if (panel) panel->setActive(false);
  });
  return *modal.root;
}

void buildHintOfferPanel(eng::SceneObject& canvas, PlayHud::Hints& out) {
  auto modal = hud::modalPanel(canvas, "objMenuAskHint", "MORE HINTS");
  eng::SceneObject& card = *modal.card;
  out.objMenuAskHint = modal.root;

  auto& page1 = uiGroup(card, "objTxContain1", {0, 40});
  uiImage(page1, "HintIcon", {0, 56}, {70, 70}, eng::Color::white(), hud::icon(content::Icon::Hint, 70));
  lines(page1, {"Out of hints!", "Watch a video for 10 more?"}, 0, 24);
  out.objTxContain1 = &page1;
  out.objBtnNoThank1 = &hud::textButton(card, "objBtnNoThank1", {-88, -120}, {160, 62}, "Not now",
                                        ButtonColor::Gray, [] {
                                          hud::clickSound();
                                          if (auto* sp = Supporter::sp.get()) sp->hideMenuAskHint();
                                        }).object();
  out.objBtnYes1 = &hud::textButton(card, "objBtnYes1", {88, -120}, {160, 62}, "Watch", ButtonColor::Green, [] {
                      hud::clickSound();
                      if (auto* sp = Supporter::sp.get()) sp->ShowRewardedAd();
                    }).object();

  auto& page2 = uiGroup(card, "objTxContain2", {0, 40});
  lines(page2, {"No video right now.", "Please try again later."}, 20, 24);
  page2.setActive(false);
  out.objTxContain2 = &page2;
  auto& ok = hud::textButton(card, "objBtnOk2", {0, -120}, {170, 62}, "OK", ButtonColor::Blue, [] {
    hud::clickSound();
    if (auto* sp = Supporter::sp.get()) sp->hideMenuAskHint();
  });
  ok.object().setActive(false);
  out.objBtnOk2 = &ok.object();
}

}  // namespace scenes
