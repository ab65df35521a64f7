#pragma once
// The networks' own pictures (an ad does not look like the game around it), drawn by code at the window's
// pixel size and registered once per look. Sizes are in design units.
#include "engine/ads/ad_creative.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace eng::ads::art {

Color hsv(float hueDegrees, float saturation, float value, float alpha = 1);

// A rounded box with a vertical gradient and an optional border (radius 0: square corners).
Sprite gradientBox(Vec2 size, float radius, Color top, Color bottom, Color border = Color::clear(),
                   float borderWidth = 0);
// A glossy pill for the call to action.
Sprite pillButton(Vec2 size, Color base);
// A dark translucent disc with a white cross.
Sprite closeButton(float size);
// The app's icon: a rounded square in its colour with its glyph.
Sprite appIcon(float size, const Creative& creative);
// A white disc fading out to its edge; tint it with the image colour.
Sprite softDot(float size);

}  // namespace eng::ads::art
