#pragma once
// Keyboard and gamepad play: the board takes the focus like a button (see eng::FocusSystem). The arrow keys
// (a gamepad's d-pad or stick) move a highlight over it; Space, Enter or A presses the jewel under it as a tap
// would. At the board's edge a new press takes the focus on to the buttons beside the board.
#include <optional>

#include "common/BoardCoords.h"
#include "engine/focus_region.h"
#include "engine/ref.h"

class BoardCursor : public eng::FocusRegion {
 public:
  eng::Ref<eng::SceneObject> Highlight;  // a child of the jewel layer, moved to the place
  BoardPlace place{3, 4};

  bool focusable() const override;
  eng::Rect focusBounds() const override;
  eng::Rect cursorBounds() const override;
  bool moveFocus(int dx, int dy) override;
  void enterFocus(std::optional<eng::Vec2> from) override;
  void pressFocus() override;
  void showFocus(bool shown) override;

 private:
  eng::Vec2 designOf(float x, float y) const;  // a board place's centre on the canvas
  eng::Rect cells(float x0, float y0, float x1, float y1) const;
  void placeHighlight();
};
