#pragma once
// The help panel (two pages on the goal of a level) and the two-page hint offer panel of the play scene.
namespace eng {
class SceneObject;
}
#include "scenes/play_hud.h"

namespace scenes {

eng::SceneObject& buildHelpPanel(eng::SceneObject& canvas);
// Fills the offer panel's objects into hints (objMenuAskHint and its pages).
void buildHintOfferPanel(eng::SceneObject& canvas, PlayHud::Hints& hints);

}  // namespace scenes
