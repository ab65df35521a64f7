#pragma once
// What keyboard and gamepad focus can rest on now, and how it moves between them.
//
// A target is a button or toggle that a press at its centre would reach now (enabled, interactable, active,
// not faded out, not covered by a panel or a blocking group above it), or an element of a scroll view that is
// itself reachable (scrolled out of sight for the moment), or a focus region with no UI element over its centre
// but a scroll view that passes taps on to the world.
// So the buttons of the top-most open panel or screen are the ones found, for every screen, with no list kept
// by hand.
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class FocusRegion;
class SceneObject;
class UiButton;
class UiScrollRect;
class UiSystem;
class UiToggle;
class World;

struct FocusTarget {
  SceneObject* object = nullptr;
  UiButton* button = nullptr;
  UiToggle* toggle = nullptr;
  FocusRegion* region = nullptr;
  UiScrollRect* scroll = nullptr;  // the scroll view it lies in, if any
  Rect bounds;                     // design units
  float scale = 1;                 // of its frame on the canvas (a panel popping in)
  Vec2 size;                       // its own, unscaled
  bool inSight = true;             // false: scrolled out of its view for now
  int panel = -1;  // the draw order of the innermost blocking group around it (a modal panel); -1: none
};

std::vector<FocusTarget> collectFocusTargets(const World& world, const UiSystem& ui);

// The target a step in `direction` (a unit step, design y up) leads to from `from`: the nearest one ahead,
// those in line with `from` first. Null when there is none that way.
const FocusTarget* targetInDirection(const std::vector<FocusTarget>& targets, const Rect& from, Vec2 direction,
                                     const SceneObject* current);

// Where the focus goes with nowhere to come from: a target of the top-most panel in sight, one marked
// UiButton::focusFirst, else the largest (a screen's main button, a board), the higher one, then the one on
// the left, among those of about one size.
const FocusTarget* defaultTarget(const std::vector<FocusTarget>& targets);

const FocusTarget* findTarget(const std::vector<FocusTarget>& targets, const SceneObject* object);

Vec2 centreOf(const Rect& r);

}  // namespace eng
