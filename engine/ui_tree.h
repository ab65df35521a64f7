#pragma once
// An element's place in its canvas: its frame in design units, the fade of the groups above it and the clip
// of the scroll views around it. Drawing and UI input walk the canvases through these same functions, so
// what is seen is what takes the press.
#include <functional>
#include <vector>

#include "engine/canvas_fit.h"
#include "engine/scene_object.h"
#include "engine/ui_parts.h"

namespace eng {

class Canvas;
class World;

struct UiNode {
  SceneObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Affine design;    // object space -> design units (origin at the canvas centre, y up)
  float alpha = 1;  // product of the enabled CanvasGroup alphas from the canvas down to here
  Rect clip;        // design units: the canvas, narrowed by each enclosing scroll view
  UiParts parts;    // the object's enabled UI components
};

// Drawing shows a held button at 95 %; hit tests use the resting size so the edge does not flicker.
enum class PressLook { Apply, Ignore };
constexpr float kPressedScale = 0.95f;

// Canvases whose object is active and whose component is enabled, in draw order (sortingOrder, then
// creation order).
std::vector<Canvas*> collectCanvases(const World& world);
void sortCanvases(std::vector<Canvas*>& canvases);

// The canvas object and its active descendants, parents before children, children in order. A nested
// Canvas starts a tree of its own and is skipped here.
void walkCanvas(const Canvas& canvas, PressLook look, const std::function<void(const UiNode&)>& visit);

// The node of one element; false when it is not under an active canvas.
bool findUiNode(const SceneObject& element, UiNode& out, PressLook look = PressLook::Ignore);

// The element's box in its own space: its UiImage size, else the size of its button, toggle, scroll view,
// text, scroll bar or group.
Vec2 uiElementSize(const SceneObject& element);
Vec2 uiElementSize(const UiParts& parts);

// Axis-aligned bounds, in design units, of a box of `size` centred on the frame's origin.
Rect designBounds(const Affine& frame, Vec2 size);
// Whether a design point falls inside the box of `size` centred on the frame's origin (turned and scaled
// with it).
bool frameContains(const Affine& frame, Vec2 size, Vec2 designPoint);
Rect intersect(const Rect& a, const Rect& b);

// The element's box on the window, as the draw list places it (axis-aligned bounds when turned).
// Empty when the element is not under an active canvas.
PixelRect uiScreenRect(const SceneObject& element);
// The element's centre in design units.
Vec2 uiDesignPosition(const SceneObject& element);

// A world point through the main camera onto the canvas, and back (at the camera's depth).
Vec2 worldToDesign(const World& world, Vec3 worldPoint);
Vec3 designToWorld(const World& world, Vec2 designPoint);

}  // namespace eng
