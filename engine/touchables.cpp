/*
 * Lists what can be pressed in a world and finds an entry by name. touchables walks the canvases
 * first and the object tree second, and findTouchable depends on that order to prefer canvas
 * elements. Places are kept in design units, so designToScreen has to convert one before a press
 * is injected there.
 */
#include "engine/touchables.h"

#include <functional>

#include "engine/canvas_fit.h"
#include "engine/collider.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "engine/world.h"

namespace eng {
namespace {

void addColliders(const World& world, SceneObject& object, std::vector<Touchable>& out) {
  // Ends the descent too: children of an inactive or dead object are left out even if active
  // themselves.
  if (!object.activeSelf() || object.isDead()) return;
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider2D*>(component.get()); collider && collider->isActiveAndEnabled()) {
      out.push_back({Touchable::Kind::Collider, object.name(), worldToDesign(world, object.position()), object});
      // One entry per object, however many colliders it carries.
      break;
    }
  for (size_t i = 0; i < object.childCount(); ++i) addColliders(world, *object.child(i), out);
}

}  // namespace

std::vector<Touchable> touchables(const World& world) {
  std::vector<Touchable> out;
  for (Canvas* canvas : collectCanvases(world))
    walkCanvas(*canvas, PressLook::Ignore, [&](const UiNode& n) {
      const UiParts& u = n.parts;
      Vec2 centre{n.design.tx, n.design.ty};
      if (u.button && u.button->interactable)
        out.push_back({Touchable::Kind::Button, n.object->name(), centre, *n.object});
      else if (u.toggle)
        out.push_back({Touchable::Kind::Toggle, n.object->name(), centre, *n.object});
    });
  for (const auto& root : world.roots()) addColliders(world, *root, out);
  return out;
}

const Touchable* findTouchable(const std::vector<Touchable>& all, std::string_view name) {
  const Touchable* found = nullptr;
  for (const Touchable& t : all) {
    if (t.name != name) continue;
    // Colliders come last in the list, so no canvas element can follow this one. Given a button,
    // then a toggle, then a collider of the same name, the toggle is returned.
    if (t.kind == Touchable::Kind::Collider) return found ? found : &t;
    found = &t;  // a later canvas element is drawn over an earlier one
  }
  return found;
}

Vec2 designToScreen(const World& world, Vec2 design) {
  return CanvasFit::forScreen(world.screenSize()).toScreen(design);
}

const char* kindName(Touchable::Kind kind) {
  switch (kind) {
    case Touchable::Kind::Button: return "button";
    case Touchable::Kind::Toggle: return "toggle";
    case Touchable::Kind::Collider: return "collider";
  }
  return "button";
}

}  // namespace eng
