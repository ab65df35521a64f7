#pragma once
// The board's pictures: drawn once by the content code and registered under a name, then reused by
// that name on every later load of the play scene.
#include <functional>
#include <string>

#include "engine/image.h"
#include "engine/sprite.h"

namespace scenes {

// Pixels across one board cell in the board's pictures.
inline constexpr int kCellPixels = 64;

eng::Sprite boardSprite(const std::string& name, const std::function<eng::Image()>& draw);

// The named pictures of the board.
eng::Sprite jewelSprite(int kind);
eng::Sprite cellSprite(int layers);
eng::Sprite effectOverlaySprite(int effect);  // 4 lock, 5 ice; none otherwise

}  // namespace scenes
