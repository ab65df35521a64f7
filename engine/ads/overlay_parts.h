#pragma once
// Pieces both full-screen ads use: the blocking root, the top bar's tag and close button, a soft backdrop.
#include <functional>
#include <string>

#include "engine/ads/ad_creative.h"
#include "engine/math.h"

namespace eng {
class SceneObject;
class UiButton;
}  // namespace eng

namespace eng::ads {

// A full-screen object under the overlay canvas that takes every press within the canvas.
SceneObject& blockingRoot(SceneObject& overlayCanvas, std::string name);
// The "Ad" tag and a caption at the top left.
void topTag(SceneObject& root, const std::string& caption);
// The round close button at the top right.
UiButton& closeButton(SceneObject& root, std::function<void()> onClick);
// The creative's colour, darkened, filling the screen, with a few soft lights.
void tintedBackdrop(SceneObject& root, const Creative& creative, float lightness);

inline constexpr Vec2 kCloseButtonPosition{205, 362};
inline constexpr float kCloseButtonSize = 46;

}  // namespace eng::ads
