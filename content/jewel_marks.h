#pragma once
// Overlays drawn on or around a jewel: the marks of special jewels, the hint arrow and the selection
// frame. Square, `px` across, meant to be drawn over a jewel sprite of the same size; the middle is
// left mostly clear so the jewel stays readable.
#include "engine/image.h"

namespace content {

// BOOM jewel: a ring of fiery light around the stone with sparks.
eng::Image drawEnchantGlow(int px);

// Row jewel: a horizontal lightning band across the stone; turned 90 degrees for a column jewel.
eng::Image drawThunderRow(int px);

// TIME jewel: a small clock face on the stone.
eng::Image drawClockMark(int px);

// Points down, towards the jewel under it; turn it for other directions.
eng::Image drawHintArrow(int px);

// Glowing frame around the selected jewel.
eng::Image drawSelector(int px);

}  // namespace content
