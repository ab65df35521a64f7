#pragma once
// Something other than a button that keyboard and gamepad focus can rest on, such as a board: it moves its own
// highlight inside itself and lets the focus go on to the buttons around it at its edges (see FocusSystem).
// Its bounds are in canvas design units (origin at the canvas centre, y up), so that it and the buttons are
// compared in one space.
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/enabled_list.h"
#include "engine/math.h"

namespace eng {

class FocusRegion : public Component {
 public:
  virtual bool focusable() const { return true; }
  virtual Rect focusBounds() const = 0;   // the whole region
  virtual Rect cursorBounds() const = 0;  // its highlight: the focus leaves from there
  // Moves the highlight one step; false at the region's edge, where the focus may go on to a button.
  virtual bool moveFocus(int dx, int dy) = 0;
  // The focus comes to the region: from a button at `from` (the highlight goes to the place nearest it), or
  // with nowhere to come from (the highlight stays where it was).
  virtual void enterFocus(std::optional<Vec2> from) = 0;
  virtual void pressFocus() = 0;          // A, Enter or Space on the highlight
  virtual void showFocus(bool shown) = 0;  // the highlight shows while the region has the focus on screen

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class EnabledList<FocusRegion>;
  uint32_t listSlot_ = EnabledList<FocusRegion>::kNone;
};

}  // namespace eng
