#pragma once
// Jewel sprites. Every picture is square, `px` pixels across, transparent around the shape, lit from
// the upper left. A size of 0 or less gives an empty image.
#include "content/jewel_marks.h"  // the marks drawn over jewels
#include "engine/image.h"

namespace content {

// Kinds 0..6, each with its own colour and outline so that the kinds read without colour:
// 0 red round ruby, 1 orange wide hexagon, 2 yellow rhombus, 3 green emerald (tall cut octagon),
// 4 blue teardrop, 5 purple triangle, 6 white-cyan square (Classic mode only).
// Another kind gives a transparent image of the requested size.
eng::Image drawJewel(int kind, int px);

// The MAGIC jewel: a prismatic orb with a white star at its heart.
eng::Image drawMagicJewel(int px);

// The golden star the player brings down to win an Arcade level.
eng::Image drawStar(int px);

}  // namespace content
