#pragma once
// The menus' pictures, made once from content code and registered with the sprite table.
#include "engine/sprite.h"

namespace scenes::art {

enum Id { Splash, Backdrop, Panel, BarFrame, BarFill, ButtonGreen, ButtonBlue, ButtonOrange, Title, Count };

// The sprite of a picture, made on first use (at the pixel size of the current window).
eng::Sprite sprite(Id id);
// The size it is made and shown at, in design units.
eng::Vec2 sizeOf(Id id);

}  // namespace scenes::art
