/*
 * Computes where each UI element sits on its canvas, for drawing and hit testing alike. A walk
 * starts at rootNode and goes down, childNode adding each object's transform, press shrink and
 * fade while clipForChildren narrows the clip. findUiNode reaches the same result for one element
 * by climbing to its canvas and composing back down through the same helpers, so the two agree.
 * The box, point and screen conversions work on the frames these produce.
 */
#include "engine/ui_tree.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/frames.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {
namespace {

Rect canvasClip() { return {-kDesignWidth / 2, -kDesignHeight / 2, kDesignWidth, kDesignHeight}; }

// The frame of `o` given its parent's node: its local transform, shrunk while it is a held button.
UiNode childNode(const UiNode& parent, SceneObject& o, const UiParts& parts, PressLook look) {
  // The clip copied here is the parent's own; walk and findUiNode replace it with
  // clipForChildren's result.
  UiNode node{&o, parent.canvas, parent.design.then(localFrame(o)), parent.alpha, parent.clip, parts};
  if (look == PressLook::Apply && parts.button && parts.button->isPressed()) {
    // The shrink is around the button's own origin and goes into design, so its children shrink
    // with it: a button 200 units wide shows 190.
    Affine shrink;
    shrink.a = shrink.d = kPressedScale;
    node.design = node.design.then(shrink);
  }
  if (parts.group) node.alpha *= clamp01(parts.group->alpha);
  return node;
}

// Children of a scroll view are clipped to its viewport.
Rect clipForChildren(const UiNode& node) {
  // A scroll view's own node keeps the outer clip; only what is below it is narrowed. A turned
  // view clips to its axis-aligned bounds.
  return node.parts.scroll ? intersect(node.clip, designBounds(node.design, node.parts.scroll->size)) : node.clip;
}

void walk(const UiNode& node, PressLook look, const std::function<void(const UiNode&)>& visit) {
  visit(node);
  Rect childClip = clipForChildren(node);
  for (size_t i = 0; i < node.object->childCount(); ++i) {
    SceneObject& child = *node.object->child(i);
    // Skipping a child skips everything under it too.
    if (!child.activeSelf() || child.isDead()) continue;
    UiParts parts = uiParts(child);
    if (parts.canvas) continue;  // a nested canvas is drawn on its own
    UiNode next = childNode(node, child, parts, look);
    next.clip = childClip;
    walk(next, look, visit);
  }
}

// The root frame is the identity: the canvas object's own transform plays no part in design space.
UiNode rootNode(const Canvas& canvas) {
  UiParts parts = uiParts(canvas.object());
  UiNode node{&canvas.object(), &canvas, Affine{}, 1.f, canvasClip(), parts};
  if (parts.group) node.alpha *= clamp01(parts.group->alpha);
  return node;
}

}  // namespace

// Boxes that do not meet give zero size, not a negative one: spans 0..10 and 20..30 give x0 = 20,
// x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A 100 x 40 box turned by 90 degrees has a = d = 0 and |b| = |c| = 1, so ex = 20, ey = 50 and the
// bounds are 40 x 100.
Rect designBounds(const Affine& f, Vec2 size) {
  float hw = size.x / 2, hh = size.y / 2;
  // Half extents of the turned box along each axis.
  float ex = std::abs(f.a) * hw + std::abs(f.c) * hh;
  float ey = std::abs(f.b) * hw + std::abs(f.d) * hh;
  return {f.tx - ex, f.ty - ey, 2 * ex, 2 * ey};
}

bool frameContains(const Affine& f, Vec2 size, Vec2 p) {
  float det = f.a * f.d - f.b * f.c;
  if (std::abs(det) < 1e-12f) return false;  // squashed flat: nothing to hit
  // The point is taken back into the box's own space through the inverse of the frame, then
  // compared with the half size; the edge counts as inside.
  float dx = p.x - f.tx, dy = p.y - f.ty;
  float lx = (f.d * dx - f.c * dy) / det;
  float ly = (-f.b * dx + f.a * dy) / det;
  return std::abs(lx) <= size.x / 2 && std::abs(ly) <= size.y / 2;
}

void sortCanvases(std::vector<Canvas*>& canvases) {
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->object().creationOrder() < b->object().creationOrder();
  });
}

std::vector<Canvas*> collectCanvases(const World& world) {
  std::vector<Canvas*> out;
  // A copy is sorted, so the world's own list keeps its order.
  if (auto* enabled = EnabledList<Canvas>::of(world)) out = *enabled;
  sortCanvases(out);
  return out;
}

void walkCanvas(const Canvas& canvas, PressLook look, const std::function<void(const UiNode&)>& visit) {
  walk(rootNode(canvas), look, visit);
}

// Climbs to the nearest canvas, which may be a nested one. `out` is written only on success; a
// canvas object itself gives its root node.
bool findUiNode(const SceneObject& element, UiNode& out, PressLook look) {
  if (!element.activeInHierarchy()) return false;
  std::vector<std::pair<SceneObject*, UiParts>> chain;  // element up to (not including) its canvas
  const SceneObject* o = &element;
  UiParts parts = uiParts(*o);
  while (!parts.canvas) {
    chain.emplace_back(const_cast<SceneObject*>(o), parts);
    o = o->parent();
    if (!o) return false;
    parts = uiParts(*o);
  }
  UiNode node = rootNode(*parts.canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // Taken before node is overwritten, as it needs the parent's frame and clip.
    Rect clip = clipForChildren(node);
    node = childNode(node, *it->first, it->second, look);
    node.clip = clip;
  }
  out = node;
  return true;
}

Vec2 uiElementSize(const UiParts& p) {
  // An image decides even when its size is zero, while a button or toggle without a size passes
  // the choice on.
  if (p.image) return p.image->size;
  if (p.button && (p.button->size.x > 0 || p.button->size.y > 0)) return p.button->size;
  if (p.toggle && (p.toggle->size.x > 0 || p.toggle->size.y > 0)) return p.toggle->size;
  if (p.scroll) return p.scroll->size;
  if (p.text) return p.text->size;
  if (p.scrollbar) return p.scrollbar->size;
  if (p.group) return p.group->size;
  return {0, 0};
}

Vec2 uiElementSize(const SceneObject& e) { return uiElementSize(uiParts(e)); }

PixelRect uiScreenRect(const SceneObject& element) {
  UiNode node;
  if (!findUiNode(element, node, PressLook::Apply)) return {};
  CanvasFit fit = CanvasFit::forScreen(element.world().screenSize());
  return fit.rectToScreen(designBounds(node.design, uiElementSize(node.parts)));
}

Vec2 uiDesignPosition(const SceneObject& element) {
  UiNode node;
  if (!findUiNode(element, node)) return {};
  return {node.design.tx, node.design.ty};
}

Vec2 worldToDesign(const World& world, Vec3 p) {
  Camera* camera = world.mainCamera();
  if (!camera) return {};
  return CanvasFit::forScreen(world.screenSize()).toDesign(camera->worldToScreen(p));
}

Vec3 designToWorld(const World& world, Vec2 d) {
  Camera* camera = world.mainCamera();
  if (!camera) return {};
  return camera->screenToWorld(CanvasFit::forScreen(world.screenSize()).toScreen(d));
}

}  // namespace eng
