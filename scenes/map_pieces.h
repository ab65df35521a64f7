#pragma once
// The pieces of a world map scene that stand in the world: the level button template, the marker, the gates to
// the neighbouring worlds and the start point of the very first visit. Map units: buttons about 0.9 across
// (world 1's drawn at 0.6 of that), the map about 5 units wide.
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace scenes::map {

inline constexpr float kFaceSize = 0.7f;   // the face's picture; it rests at Map::kFaceScale
inline constexpr float kStarSize = 0.25f;
inline constexpr float kMarkerDepth = -0.3f;

// A level button: face, number, a circle collider and the Map component; its star slots come once it is open.
eng::World::Template levelButtonTemplate();
// A level button's three star slots, from left to right (DataLoader::starSlots).
std::vector<eng::World::Template> starSlotTemplates();
// The button looks of DataLoader::MapSprite for this world.
std::vector<eng::Sprite> levelButtonLooks(int world);

// The marker "StarPoint": its first child is the star that plays "StarPoint" while idle.
// `scale`: world 1's smaller buttons get a smaller marker.
eng::SceneObject& buildMarker(eng::World& world, float scale);

struct Gates {
  eng::SceneObject* forward = nullptr;  // to the next world, at the top of this one
  eng::SceneObject* back = nullptr;     // to the world before, below the first level
};
// firstPlace and lastPlace: the places of this world's first and last level buttons; cameraTop: the highest
// the camera goes, where the way forward stands in view (the path leads on to it).
Gates buildGates(eng::World& world, int worldNumber, eng::Vec2 firstPlace, eng::Vec2 lastPlace, float cameraTop);
// Keyboard and gamepad focus on the map (MapFocus) with its highlight, hidden until the focus comes.
eng::SceneObject& buildFocus(eng::World& world);

// The summit at the end of the last world, above its last level.
void buildSummit(eng::World& world, eng::Vec2 lastPlace);

}  // namespace scenes::map
