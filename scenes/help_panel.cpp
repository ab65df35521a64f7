/*
 * Chooses which help pages to show and builds the panel that shows them. levelHelpPages picks
 * pages for the level about to be played, powerHelpPages pairs jewel powers with their pages, and
 * allHelpPages gives the full set. buildHelpPanel turns such a list into a card driven by a
 * HelpManager, taking pictures from pagePicture and words from helpCaption.
 */
#include "scenes/help_panel.h"

#include <algorithm>
#include <optional>

#include "board/LevelFile.h"
#include "common/Jewel.h"
#include "common/PlayMode.h"
#include "engine/format.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "scenes/hud_art.h"
#include "scenes/hud_widgets.h"
#include "scenes/ui_build.h"
#include "flow/PLayerInfo.h"
#include "services/HelpManager.h"

namespace scenes {
namespace {

using content::HelpPage;

constexpr eng::Vec2 kPicture{272, 160};
constexpr float kDot = 22;

// The name carries both page and pixel size, so a page is redrawn for a new window scale and
// shared between panels at the same one.
eng::Sprite pagePicture(HelpPage page) {
  const float scale = hud::pixelScale();
  const int w = std::max(1, int(kPicture.x * scale)), h = std::max(1, int(kPicture.y * scale));
  std::string name = eng::format("help/{}/{}x{}", int(page), w, h);
  if (eng::Sprite found = eng::SpriteRegistry::find(name)) return found;
  return eng::SpriteRegistry::addLazy(w, h, [page, w, h] { return content::drawHelpPage(page, w, h); }, name);
}

void addIndicators(eng::SceneObject& card, HelpManager& help, size_t count) {
  // Centres the row on the card: 3 pages put the dots at -22, 0 and 22. The count must be at least
  // 1, since count - 1 is unsigned and would wrap at 0; buildHelpPanel calls this for 2 pages or
  // more.
  const float first = -kDot * float(count - 1) / 2;
  for (size_t i = 0; i < count; ++i) {
    auto& dot = uiImage(card, eng::format("Page{}", i), {first + kDot * float(i), -118}, {kDot - 4, kDot - 4});
    auto& toggle = dot.object().addComponent<eng::UiToggle>();
    toggle.onSprite = hud::goldStar(kDot - 4);
    toggle.offSprite = hud::emptyStar(kDot - 4);
    toggle.setIsOn(i == 0);
    help.arrObjShowCurPage.emplace_back(toggle);
  }
}

// A board feature's page, the first time it is met.
struct FirstTime {
  const char* key;  // the preference that says it was shown
  int effect;       // the cell effect code that brings it
  HelpPage page;
};
constexpr FirstTime kFirstTimes[] = {{"HELP_LOCK", 4, HelpPage::Lock}, {"HELP_ICE", 5, HelpPage::Ice}};

bool levelHasEffect(const Grid<int>& codes, int effect) {
  // Codes of 0 or less are skipped before decoding, and the first match ends the search.
  for (const auto& column : codes)
    for (int code : column)
      if (code > 0 && cellEffectOfCode(code) == effect) return true;
  return false;
}

}  // namespace

// Has a lasting effect: a lock or ice page is marked as shown when it is put in the list, not when
// the player sees it. A second call for the same level leaves that page out, so call this once per
// showing and use the result.
std::vector<HelpPage> levelHelpPages() {
  if (!isArcadeMode()) return {};
  std::vector<HelpPage> pages;
  // Not tied to a preference, so these three come back each time level 1 is asked for.
  if (PLayerInfo::MapPlayer.Level == 1) pages = {HelpPage::Match, HelpPage::Layers, HelpPage::Star};
  std::optional<std::string> text = loadLevelText(PLayerInfo::MapPlayer.Name);
  // A level text that cannot be loaded leaves an empty LevelParse without a map, and the pages
  // gathered so far are returned.
  LevelParse level = text ? parseLevelText(*text) : LevelParse{};
  if (!level.map) return pages;
  for (const FirstTime& f : kFirstTimes) {
    // A level without the effect leaves the preference untouched, so the page still waits for the
    // first level that has it.
    if (eng::prefs().getInt(f.key, 0) == 1 || !levelHasEffect(*level.map, f.effect)) continue;
    eng::prefs().setInt(f.key, 1);
    pages.push_back(f.page);
  }
  return pages;
}

std::vector<Timer::PowerHelp> powerHelpPages() {
  struct Entry {
    std::vector<int> powers;
    const char* key;
    HelpPage page;
  };
  const Entry entries[] = {{{code(Power::BOOM)}, "HELP_BOOM", HelpPage::Boom},
                           {{code(Power::MAGIC)}, "HELP_MAGIC", HelpPage::Magic},
                           {{code(Power::ROW_LIGHTING), code(Power::COLLUMN_LIGHTING)}, "HELP_LINES", HelpPage::Lines},
                           {{code(Power::TIME)}, "HELP_TIME", HelpPage::Time}};
  std::vector<Timer::PowerHelp> pages;
  for (const Entry& e : entries) pages.push_back({e.powers, e.key, pagePicture(e.page), helpCaption(e.page)});
  return pages;
}

std::vector<HelpPage> allHelpPages() {
  return {HelpPage::Match, HelpPage::Layers, HelpPage::Star,  HelpPage::Lock, HelpPage::Ice,
          HelpPage::Boom,  HelpPage::Magic,  HelpPage::Lines, HelpPage::Time};
}

// Each caption is two lines parted by one line break, matching the two text labels that
// buildHelpPanel makes. A longer text would have no label of its own.
const char* helpCaption(HelpPage page) {
  switch (page) {
    case HelpPage::Match: return "Swap two neighbouring jewels\nto line up 3 or more of a kind.";
    case HelpPage::Layers: return "Every match on a glowing cell\nwears one of its layers away.";
    case HelpPage::Star: return "Clear all glowing cells for a star.\nBring it to the bottom to win!";
    case HelpPage::Lock: return "A lock holds its jewel in place.\nMatch beside it to break the lock.";
    case HelpPage::Ice: return "Ice keeps its jewel out of lines.\nMatch beside it to crack the ice.";
    case HelpPage::Boom: return "Match 4 for a Boom jewel:\nit blasts the jewels around it.";
    case HelpPage::Magic: return "Match 5 for a Magic jewel:\nit clears every jewel of one kind.";
    case HelpPage::Lines: return "Full energy brings a line jewel:\nit clears its whole row or column.";
    case HelpPage::Time: return "A Time jewel adds seconds\nto the clock when it breaks.";
  }
  return "";
}

// The card hangs on the modal's root, where the HelpManager is added as well. The returned struct
// points to the root, the manager and the close button, which lets the caller go on wiring them.
HelpPanel buildHelpPanel(eng::SceneObject& canvas, const std::string& name, const std::vector<HelpPage>& pages,
                         const std::string& title) {
  hud::Modal modal = hud::modalPanel(canvas, name, title);
  eng::SceneObject& card = *modal.card;
  auto& help = modal.root->addComponent<HelpManager>();
  help.ImgGUI = uiImage(card, "ImgGUI", {0, 84}, kPicture);
  // The labels start empty, at heights -26 and -54; the captions go to the manager's arrTextGUI
  // instead.
  for (int line = 0; line < 2; ++line) {
    auto& text = hud::label(card, eng::format("TxtGUI{}", line), "", {0, -26.f - 28.f * float(line)}, 19, hud::kCream,
                            false);
    text.size = {370, 30};
    help.TxtGUI.emplace_back(text);
  }
  // Picture and caption are pushed together, so one index serves both arrays; keep them the same
  // length.
  for (HelpPage page : pages) {
    help.arrSpriteGUI.push_back(pagePicture(page));
    help.arrTextGUI.emplace_back(helpCaption(page));
  }
  // front() needs a non-empty list. Without pages the picture stays blank.
  if (!pages.empty()) help.ImgGUI->sprite = help.arrSpriteGUI.front();
  // A single page gets neither dots nor arrows, as there is nothing to turn to.
  if (pages.size() > 1) {
    addIndicators(card, help, pages.size());
    hud::iconButton(card, "BtnPre", {-164, 84}, 52, content::Icon::Prev,
                    hud::on(help, [](HelpManager& h) { h.OnClickButton_Pre(); }));
    hud::iconButton(card, "BtnNext", {164, 84}, 52, content::Icon::Forward,
                    hud::on(help, [](HelpManager& h) { h.OnClickButton_Next(); }));
  }
  // Built with an empty handler: what closing does is left to the caller, who gets the button
  // back.
  auto& close = hud::textButton(card, "BtnClose", {0, -180}, {200, 64}, "Got it!", content::ButtonColor::Green, {});
  return {modal.root, &help, &close};
}

}  // namespace scenes
