#pragma once
// The more-games list: a tall card over the screen with a scrolling column of the publisher's apps, each
// row a template carrying an MGItemManager. Opened by the more-games buttons (EnableMoreGame of
// MoreGameController::Instance); its close button hides it.
namespace eng {
class World;
}

namespace scenes {

void addMoreGamesPanel(eng::World& world);

}  // namespace scenes
