#pragma once
// The exit pop-up of the home screen's exit button (EnableAdsGame of AdsGameController::Instance): one of
// the publisher's promoted apps with its screenshot and a button to its store page, Quit, and Close.
namespace eng {
class World;
}

namespace scenes {

void addExitPopup(eng::World& world);

}  // namespace scenes
