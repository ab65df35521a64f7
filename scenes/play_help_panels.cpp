/*
 * Builds the hint offer as one modal card with two pages in the same place: the offer with its two
 * buttons, and a notice with an OK button. Only the first page and its buttons start active; the
 * pointers stored in the Hints struct let the pages be switched later. Clicks are passed on to
 * Supporter.
 */
#include "scenes/play_help_panels.h"

#include <string>
#include <vector>

#include "play/Supporter.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/play_hud.h"
#include "scenes/ui_build.h"
#include "services/TheMenuManager.h"

namespace scenes {
namespace {

using content::ButtonColor;
using hud::label;

// Stacks the texts downwards from top, 1.35 font sizes apart: at size 24 from 20, the second line
// sits at -12.4.
void lines(eng::SceneObject& parent, const std::vector<std::string>& texts, float top, float fontSize = 22) {
  float y = top;
  for (size_t i = 0; i < texts.size(); ++i, y -= fontSize * 1.35f)
    label(parent, "Line" + std::to_string(i), texts[i], {0, y}, fontSize, hud::kCream, false).size = {340, 34};
}

}  // namespace

void buildHintOfferPanel(eng::SceneObject& canvas, PlayHud::Hints& out) {
  auto modal = hud::modalPanel(canvas, "objMenuAskHint", "MORE HINTS");
  eng::SceneObject& card = *modal.card;
  // A menu panel: the board waits while it (and the video it offers) is up; the back key closes it.
  modal.root->addComponent<TheMenuManager>();
  out.objMenuAskHint = modal.root;

  auto& page1 = uiGroup(card, "objTxContain1", {0, 40});
  uiImage(page1, "HintIcon", {0, 56}, {70, 70}, eng::Color::white(), hud::icon(content::Icon::Hint, 70));
  lines(page1, {"Out of hints!", "Watch a video for 10 more?"}, 0);
  out.objTxContain1 = &page1;
  out.objBtnNoThank1 = &hud::textButton(card, "objBtnNoThank1", {-84, -120}, {150, 62}, "Not now",
                                        ButtonColor::Gray, [] {
                                          hud::clickSound();
                                          // Looked up at each click instead of captured, so
                                          // without a Supporter the button only makes its sound.
                                          if (auto* sp = Supporter::sp.get()) sp->hideMenuAskHint();
                                        }).object();
  out.objBtnYes1 = &hud::textButton(card, "objBtnYes1", {84, -120}, {150, 62}, "Watch", ButtonColor::Green, [] {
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
  // The buttons belong to the card, not to the pages, so hiding page two does not hide this one; a
  // page switch has to toggle the buttons as well.
  ok.object().setActive(false);
  out.objBtnOk2 = &ok.object();
}

}  // namespace scenes
