#pragma once
// The UI components on one object, found in one pass over its components (drawing and hit tests ask for
// several kinds on every element, every frame).
#include "engine/scene_object.h"

namespace eng {

class Canvas;
class CanvasGroup;
class UiButton;
class UiImage;
class UiScrollRect;
class UiScrollbar;
class UiText;
class UiToggle;

// The first enabled component of each kind, or null.
struct UiParts {
  Canvas* canvas = nullptr;
  UiImage* image = nullptr;
  UiText* text = nullptr;
  UiButton* button = nullptr;
  UiToggle* toggle = nullptr;
  UiScrollRect* scroll = nullptr;
  UiScrollbar* scrollbar = nullptr;
  CanvasGroup* group = nullptr;
};

UiParts uiParts(const SceneObject& object);

}  // namespace eng
