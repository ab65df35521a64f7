#pragma once
// A help panel: a HelpManager paging pictures with their captions, page indicators, previous and next, and
// a close button the caller wires (the information screen closes it with its animation, the play scene
// through its freeze). Built hidden.
#include <string>
#include <vector>

#include "content/help_art.h"
#include "flow/Timer.h"

namespace eng {
class SceneObject;
class UiButton;
}  // namespace eng
class HelpManager;

namespace scenes {

struct HelpPanel {
  eng::SceneObject* root = nullptr;  // carries the HelpManager
  HelpManager* manager = nullptr;
  eng::UiButton* close = nullptr;    // no handler yet
};

HelpPanel buildHelpPanel(eng::SceneObject& canvas, const std::string& name,
                         const std::vector<content::HelpPage>& pages, const std::string& title = "HOW TO PLAY");

// Every page, in the order a new player meets them.
std::vector<content::HelpPage> allHelpPages();
// The help a level of the play scene shows once it opens: the rules on Arcade level 1, and the page of a
// lock or of ice the first time a level has one. Pages chosen are remembered in the preference store, so
// each comes once (a fresh start shows them again).
std::vector<content::HelpPage> levelHelpPages();

// The pages of the special jewels, for the level clock to show the first time one comes onto the board.
std::vector<Timer::PowerHelp> powerHelpPages();

// The caption under a page's picture, two lines at most ("\n" between them).
const char* helpCaption(content::HelpPage page);

}  // namespace scenes
