#pragma once
// The play scene's HUD and panel pictures, drawn for their size on the canvas at the window's pixel scale
// and kept in the sprite table, so a scene reload reuses them.
#include "content/icon_art.h"
#include "content/ui_art.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace scenes::hud {

// Window pixels per design unit.
float pixelScale();

eng::Sprite panel(eng::Vec2 size);
eng::Sprite button(eng::Vec2 size, content::ButtonColor color);
eng::Sprite icon(content::Icon icon, float size);
eng::Sprite goldStar(float size);
eng::Sprite emptyStar(float size);
eng::Sprite timeBarFrame(eng::Vec2 size);
eng::Sprite timeBarFill(eng::Vec2 size);
eng::Sprite energyBarFrame(eng::Vec2 size);
eng::Sprite energyBarFill(eng::Vec2 size);
eng::Sprite banner(eng::Vec2 size);
eng::Sprite jewel(int kind, float size);
eng::Sprite star(float size);
eng::Sprite cell(int layers, float size);
eng::Sprite sparkle(float size);

// Plain white pictures, tinted by the element's colour: a fill for dims and flashes, a disc, a soft
// rounded glow.
eng::Sprite white();
eng::Sprite disc(float size);
eng::Sprite glow(eng::Vec2 size);
eng::Sprite plate(eng::Vec2 size);  // a rounded plate behind a row of text
// A gold arrow pointing down, for the help pages (w x h).
eng::Sprite arrowDown(eng::Vec2 size);
// The red count badge on the hint button.
eng::Sprite badge(float size);

}  // namespace scenes::hud
