#pragma once
// The cross-promotion services and their three screens (the more-games list, the exit pop-up and the
// promotion panel of the play panels). Built with the surviving services of every scene: the first
// instances live for the whole run, later copies delete themselves.
#include <functional>

#include "engine/sprite.h"
#include "scenes/hud_widgets.h"

namespace eng {
class World;
}

namespace scenes {

void addCrossPromotion(eng::World& world);

// Stands in for any app picture not (yet) had, in rows and screenshots alike.
eng::Sprite promoPlaceholder();
// A thin gold frame with a clear middle, laid over a screenshot.
eng::Sprite promoFrame(eng::Vec2 size);

// A button handler of one of the screens: the click, then `call` on the controller's live instance, if any.
template <class Controller, class F>
std::function<void()> onInstance(F call) {
  return [call] {
    hud::clickSound();
    if (Controller* controller = Controller::Instance.get()) call(*controller);
  };
}

}  // namespace scenes
