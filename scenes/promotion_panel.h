#pragma once
// The promotion panel under the card of the pause, win and lose panels: a caption and one promoted app's
// screenshot with its name, a store button and a close button. Those panels show and hide it through
// AdsNativeGameController::ShowWithHostPanel and HideWithHostPanel.
namespace eng {
class World;
}

namespace scenes {

void addPromotionPanel(eng::World& world);

}  // namespace scenes
