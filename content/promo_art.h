#pragma once
// Pictures of the publisher's apps for the cross-promotion screens: a square store icon and a 2:1
// screenshot per app (see promo_motifs.h for the numbering), and the picture shown while one is missing.
// Sizes are in pixels; a size of 0 or less gives an empty image.
#include "engine/image.h"

namespace content {

eng::Image drawPromoIcon(int app, int px);
eng::Image drawPromoScreenshot(int app, int w, int h);

// Stands in for any icon or screenshot that could not be had: a calm glow that still looks right when
// stretched to a screenshot's shape.
eng::Image drawPromoPlaceholder(int w, int h);

}  // namespace content
