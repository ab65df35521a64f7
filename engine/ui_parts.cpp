/*
 * Sorts an object's components into UiParts in a single pass. kindOf remembers the kind of each
 * component type it has met, so the chain of dynamic_casts in classify runs once per type_info
 * object and later passes only compare pointers.
 */
#include "engine/ui_parts.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui.h"

namespace eng {
namespace {

enum class UiKind : uint8_t { None, Canvas, Image, Text, Button, Toggle, Scroll, Scrollbar, Group };

// A type derived from one of these counts as its base. Types that match nothing get None, which is
// remembered as well, so they don't repeat the whole chain.
UiKind classify(Component* c) {
  if (dynamic_cast<UiImage*>(c)) return UiKind::Image;
  if (dynamic_cast<UiText*>(c)) return UiKind::Text;
  if (dynamic_cast<UiButton*>(c)) return UiKind::Button;
  if (dynamic_cast<UiToggle*>(c)) return UiKind::Toggle;
  if (dynamic_cast<UiScrollRect*>(c)) return UiKind::Scroll;
  if (dynamic_cast<UiScrollbar*>(c)) return UiKind::Scrollbar;
  if (dynamic_cast<CanvasGroup*>(c)) return UiKind::Group;
  if (dynamic_cast<Canvas*>(c)) return UiKind::Canvas;
  return UiKind::None;
}

// The kind of each dynamic type, found once by dynamic_cast and then by the type's identity. Should one type
// have two type_info objects, it is simply classified twice.
UiKind kindOf(Component* c) {
  static std::vector<std::pair<const std::type_info*, UiKind>> known;
  const std::type_info* type = &typeid(*c);
  for (const auto& [t, kind] : known)
    if (t == type) return kind;
  UiKind kind = classify(c);
  known.emplace_back(type, kind);
  return kind;
}

template <class T>
void keepFirst(T*& slot, Component* c) {
  // The static_cast holds because classify has already proved the type by dynamic_cast; the switch
  // below must pair each kind with the slot of its own type.
  if (!slot) slot = static_cast<T*>(c);
}

}  // namespace

UiParts uiParts(const SceneObject& object) {
  UiParts parts;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    // Skipped before a slot is filled, so a disabled first image doesn't hide an enabled second
    // one.
    if (!c->enabled() || !c->alive()) continue;
    switch (kindOf(c)) {
      case UiKind::None: break;
      case UiKind::Canvas: keepFirst(parts.canvas, c); break;
      case UiKind::Image: keepFirst(parts.image, c); break;
      case UiKind::Text: keepFirst(parts.text, c); break;
      case UiKind::Button: keepFirst(parts.button, c); break;
      case UiKind::Toggle: keepFirst(parts.toggle, c); break;
      case UiKind::Scroll: keepFirst(parts.scroll, c); break;
      case UiKind::Scrollbar: keepFirst(parts.scrollbar, c); break;
      case UiKind::Group: keepFirst(parts.group, c); break;
    }
  }
  return parts;
}

}  // namespace eng
