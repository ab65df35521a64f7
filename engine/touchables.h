#pragma once
// What takes a press in the open scene, by name: the buttons and toggles of the canvases and the colliders
// of the world. Scripted input presses them where a player would, and --list-touchables prints them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class SceneObject;
class World;

struct Touchable {
  enum class Kind { Button, Toggle, Collider };
  Kind kind;
  std::string name;
  Vec2 place;  // centre in canvas design units (origin at the canvas centre, y up)
  Ref<SceneObject> object;
};

// In draw order for the canvases (the later drawn on top), then the colliders in creation order. Inactive
// objects, disabled components and buttons that cannot be pressed are left out.
std::vector<Touchable> touchables(const World& world);
// The front-most touchable of that name (a canvas element before a collider), or null.
const Touchable* findTouchable(const std::vector<Touchable>& all, std::string_view name);

// The window point of a design place (for injecting a press there).
Vec2 designToScreen(const World& world, Vec2 design);
const char* kindName(Touchable::Kind kind);

}  // namespace eng
