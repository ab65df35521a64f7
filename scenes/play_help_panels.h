#pragma once
// The two-page hint offer panel of the play scene (the help panel is scenes/help_panel.h).
namespace eng {
class SceneObject;
}
#include "scenes/play_hud.h"

namespace scenes {

// Fills the offer panel's objects into hints (objMenuAskHint and its pages).
void buildHintOfferPanel(eng::SceneObject& canvas, PlayHud::Hints& hints);

}  // namespace scenes
