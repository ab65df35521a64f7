/*
 * Supplies the callback that turns a control's size into a focus ring sprite. It reads the pixel
 * scale on every call and puts the rounded size in the name, so rings of equal pixel size share
 * one picture.
 */
#include "scenes/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "content/ui_art.h"
#include "engine/format.h"
#include "scenes/hud_art.h"

namespace scenes {

eng::FocusSystem::RingArt focusRingArt() {
  return [](eng::Vec2 size) {
    float unit = hud::pixelScale();
    int w = std::max(1, int(std::lround(size.x * unit))), h = std::max(1, int(std::lround(size.y * unit)));
    std::string name = eng::format("focus/ring/{}x{}", w, h);
    if (eng::Sprite found = eng::SpriteRegistry::find(name)) return found;
    return eng::SpriteRegistry::addLazy(
        w, h, [w, h, unit] { return content::drawFocusRing(w, h, unit, eng::FocusSystem::kRingMargin); }, name);
  };
}

}  // namespace scenes
