/*
 * Lets the focus system move a highlight over the board and press the jewel under it. The state is
 * the one field place: moving and entering change it, placeHighlight() copies it to the highlight,
 * and pressing hands it to the controller. Bounds go through the matrix of the highlight's parent
 * layer, in whose local units one cell is 1 wide.
 */
#include "play/BoardCursor.h"

#include <algorithm>
#include <limits>

#include "engine/ui_tree.h"
#include "engine/world.h"
#include "play/GameController.h"

bool BoardCursor::focusable() const { return Highlight && Highlight->parent() && GameController::action; }

eng::Vec2 BoardCursor::designOf(float x, float y) const {
  const eng::SceneObject* layer = Highlight ? Highlight->parent() : nullptr;
  if (!layer) return {};
  return eng::worldToDesign(world(), layer->worldMatrix().apply({x, y, 0}));
}

// The box on the canvas from the centre of one place to the centre of another, grown by half a cell each way.
eng::Rect BoardCursor::cells(float x0, float y0, float x1, float y1) const {
  // Place (3, 4) covers 2.5 to 3.5 across and 3.5 to 4.5 along the other axis. The minimum and the
  // absolute difference keep the size positive even if an axis runs the other way on the canvas.
  eng::Vec2 a = designOf(x0 - 0.5f, y0 - 0.5f), b = designOf(x1 + 0.5f, y1 + 0.5f);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

eng::Rect BoardCursor::focusBounds() const { return cells(0, 0, kBoardColumns - 1, kBoardRows - 1); }

eng::Rect BoardCursor::cursorBounds() const {
  return cells(float(place.x), float(place.y), float(place.x), float(place.y));
}

bool BoardCursor::moveFocus(int dx, int dy) {
  // A step off the board changes nothing, and false reports that the move was not taken.
  if (!onBoard(place.x + dx, place.y + dy)) return false;
  place = {place.x + dx, place.y + dy};
  placeHighlight();
  return true;
}

// Coming from a button, the highlight starts on the place nearest it.
void BoardCursor::enterFocus(std::optional<eng::Vec2> from) {
  // With no point to come from, the highlight stays on its last place.
  if (!from) return;
  float best = std::numeric_limits<float>::max();
  for (int x = 0; x < kBoardColumns; ++x)
    for (int y = 0; y < kBoardRows; ++y)
      if (float d = eng::distance(designOf(float(x), float(y)), *from); d < best) {
        best = d;
        place = {x, y};
      }
  placeHighlight();
}

void BoardCursor::pressFocus() {
  if (GameController* controller = GameController::action.get()) controller->pressAtPlace(place);
}

void BoardCursor::showFocus(bool shown) {
  if (eng::SceneObject* highlight = Highlight.get()) highlight->setActive(shown);
  if (shown) placeHighlight();
}

void BoardCursor::placeHighlight() {
  // Only x and y follow the place; the highlight keeps its own depth.
  if (eng::SceneObject* highlight = Highlight.get())
    highlight->localPosition = {float(place.x), float(place.y), highlight->localPosition.z};
}
