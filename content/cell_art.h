#pragma once
// Board cells, their lock and ice overlays, and the golden frame drawn around the board's outline.
#include "engine/image.h"
#include "engine/math.h"

namespace content {

// A cell `px` across. 1 (or less): a plain dark translucent tile. 2..9: a bright tile made of that
// many stacked plates, so the rows of plate edges under it show how many layers are left; more
// layers are brighter. Above 9 draws as 9.
eng::Image drawCell(int layers, int px);

// Overlays for CellEffect 4 and 5, drawn over the jewel on the cell.
eng::Image drawLock(int px);
eng::Image drawIce(int px);

// The frame: a gold tube `borderPixels(px)` thick lying just outside the cells' outer edges.
// Sides (0 bottom, 1 top, 2 left, 3 right) are px long. Corners are borderPixels(px) square:
// 0..3 outer corners (top-left, top-right, bottom-left, bottom-right of a cell) round off the frame,
// 4..7 inner corners (top-left, top-right, bottom-left, bottom-right corner of a hole) mitre two
// sides meeting inside a hole; they overlap the sides' ends, so draw corners above the sides.
int borderPixels(int px);
eng::Image drawBorderSide(int side, int px);
eng::Image drawCorner(int which, int px);

// Where a piece's centre goes, in cell units with y up as on the board: sides and outer corners from
// the centre of their cell; inner corners from the centre of the lower-left cell of the 2 x 2 block
// whose shared corner they sit at. Unknown pieces give (0, 0).
eng::Vec2 borderSideOffset(int side, int px);
eng::Vec2 cornerOffset(int which, int px);

}  // namespace content
