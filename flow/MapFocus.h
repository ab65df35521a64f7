#pragma once
// Keyboard and gamepad on a world map: the map takes the focus like a button (see eng::FocusSystem). Its stops
// are what a finger could press there now, in the order of the path: the gate back, the open level buttons, the
// gate forward. Up and Down step along the path (it climbs), Left and Right to the neighbour on the path that
// lies that way; the map glides to keep the highlighted stop in sight, and past the ends of the path Up and
// Down scroll it on to its ends. Enter, Space or A presses the stop as a tap would. From there (and sideways
// where no neighbour lies) a new press takes the focus on to the top bar.
#include <optional>
#include <vector>

#include "engine/focus_region.h"
#include "engine/ref.h"

class MapFocus : public eng::FocusRegion {
 public:
  // The map's part of the canvas, below the top bar (design units): stops are kept inside it.
  static constexpr float kViewTop = 316.f, kViewBottom = -400.f;
  static constexpr float kKeepClear = 40.f;  // design units between a highlighted stop and the view's edge
  static constexpr float kHighlightGrowth = 1.3f;  // the highlight's diameter, in touch diameters of its stop

  eng::Ref<eng::SceneObject> Highlight;  // a ring in the world, put over the stop

  bool focusable() const override;
  eng::Rect focusBounds() const override;
  eng::Rect cursorBounds() const override;
  bool moveFocus(int dx, int dy) override;
  void enterFocus(std::optional<eng::Vec2> from) override;
  void pressFocus() override;
  void showFocus(bool shown) override;

  // The highlighted stop (a level button or a gate), or null.
  eng::SceneObject* stop() const { return stop_.get(); }

 private:
  std::vector<eng::SceneObject*> stops() const;
  bool inSight(const eng::SceneObject& stop) const;
  float designRadius(const eng::SceneObject& stop) const;
  eng::SceneObject* nearest(const std::vector<eng::SceneObject*>& stops, eng::Vec2 design, bool inSightOnly) const;
  void moveTo(eng::SceneObject& stop);
  void reveal(const eng::SceneObject& stop) const;
  void placeHighlight();

  eng::Ref<eng::SceneObject> stop_;
  bool shown_ = false;
};
