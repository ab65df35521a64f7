#pragma once
// What a banner shows: an invented app with a "Sponsored" tag, its icon and a call to action. Strips (up to
// 120 units tall) lay out in one row, taller formats as a small card.
#include "engine/ads/ad_creative.h"
#include "engine/math.h"

namespace eng {
class SceneObject;
}

namespace eng::ads {

// Builds the view, centred on its object, under `parent`.
SceneObject& buildBannerView(SceneObject& parent, Vec2 size, const Creative& creative, bool testAd);

}  // namespace eng::ads
