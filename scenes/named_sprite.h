#pragma once
// Pictures kept in the sprite table by name and pixel size: found there when made before, else registered to
// be drawn when first shown (and again should a big one be let go while out of sight).
#include <functional>
#include <string>

#include "engine/image.h"
#include "engine/sprite.h"

namespace scenes {

// Named "<family>/<key>/<w>x<h>". `draw` is kept and gets the pixel size; it must draw from its captures only.
eng::Sprite namedSprite(const std::string& family, const std::string& key, int w, int h,
                        std::function<eng::Image(int, int)> draw);

}  // namespace scenes
