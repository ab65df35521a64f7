#pragma once
// The board's pictures: drawn by the content code and registered under a name, then reused by that name
// on every later load of the play scene.
#include <functional>
#include <string>

#include "engine/image.h"
#include "engine/sprite.h"

namespace scenes {

// Pixels across one board cell in the board's pictures.
inline constexpr int kCellPixels = 64;

eng::Sprite boardSprite(const std::string& name, const std::function<eng::Image()>& draw);
// The same for a picture whose size is known: drawn when first shown (and again if let go meanwhile).
eng::Sprite boardSprite(const std::string& name, int width, int height, std::function<eng::Image()> draw);
// A picture one board cell across: draw(kCellPixels), when first shown.
eng::Sprite boardCellSprite(const std::string& name, std::function<eng::Image(int pixels)> draw);

// The named pictures of the board.
eng::Sprite jewelSprite(int kind);
eng::Sprite cellSprite(int layers);
eng::Sprite effectOverlaySprite(int effect);  // 4 lock, 5 ice; none otherwise

}  // namespace scenes
