#pragma once
// The world map's canvas: the scrolled container that moves the camera, the top bar, the fade layer, the level
// pop-up, the rate panel and the loading panel, in that order from the back.
#include <vector>

#include "engine/sprite.h"
#include "engine/world.h"

namespace eng {
class UiImage;
class UiScrollRect;
}  // namespace eng

namespace scenes::map {

struct MapUi {
  eng::UiScrollRect* container = nullptr;
  eng::SceneObject* fade = nullptr;
  eng::SceneObject* popUp = nullptr;  // children 1 to 3 stars, 4 best score, 6 level number, 7 play, 8 close
  eng::SceneObject* rate = nullptr;
  eng::UiImage* loadingBar = nullptr;  // its parent's parent is the loading panel
  std::vector<eng::Sprite> pictures;   // the big ones, shown only after the map has loaded
  eng::Sprite ratePicture;             // the rate panel's, shown only when the question comes up
};

MapUi buildMapUi(eng::World& world, int worldNumber, float scrollLength);

// The pop-up's two stars: earned and empty (CameraMovement::star).
eng::Sprite popUpStar(bool earned);

}  // namespace scenes::map
