/*
 * Turns a size in design units into a sprite drawn at the window's pixel scale. Nearly every
 * public function only picks a key and a drawing function; cached() converts the size to pixels
 * and hands all of it to namedSprite. Whatever changes the look besides the size therefore has to
 * be part of the key. white() goes to the sprite registry directly, with one small fixed picture.
 */
#include "scenes/hud_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/canvas.h"
#include "content/cell_art.h"
#include "content/effect_art.h"
#include "content/jewel_art.h"
#include "engine/canvas_fit.h"
#include "engine/format.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "scenes/named_sprite.h"

namespace scenes::hud {
namespace {

// Rounds to the nearest pixel but never below 1, so no empty image is asked for: 48 units at scale
// 1.5 give 72, while 0.3 units at scale 1 round to 0 and become 1.
int pixels(float designUnits) { return std::max(1, int(std::lround(designUnits * pixelScale()))); }

// One picture per name and pixel size, found in the sprite table once asked for. It is drawn when first
// shown (and again if a big one was let go while out of sight), so `draw` is kept.
eng::Sprite cached(const std::string& key, eng::Vec2 size, std::function<eng::Image(int, int)> draw) {
  // The scale is read on each call, so the same request after a window resize can name a different
  // pixel size.
  return namedSprite("hud", key, pixels(size.x), pixels(size.y), std::move(draw));
}

// For drawers that take a single side length. The height can be dropped because both sides are
// rounded from the same `size`.
eng::Sprite square(const std::string& key, float size, std::function<eng::Image(int)> draw) {
  return cached(key, {size, size}, [draw = std::move(draw)](int w, int) { return draw(w); });
}

}  // namespace

float pixelScale() {
  eng::World* world = eng::World::current();
  eng::Vec2 screen = world ? world->screenSize() : eng::Vec2{eng::kDesignWidth, eng::kDesignHeight};
  // Without a current world the design size stands in for the screen. A scale of zero or less
  // becomes 1 below; otherwise pixels() would shrink every picture to a single pixel.
  float scale = eng::CanvasFit::forScreen(screen).scale;
  return scale > 0 ? scale : 1.f;
}

eng::Sprite panel(eng::Vec2 size) { return cached("panel", size, content::drawPanel); }

eng::Sprite button(eng::Vec2 size, content::ButtonColor color) {
  // Without the colour number in the key, a red and a green button of equal size would share one
  // picture.
  return cached(eng::format("button{}", int(color)), size,
                [color](int w, int h) { return content::drawButton(w, h, color); });
}

eng::Sprite icon(content::Icon which, float size) {
  return square(eng::format("icon{}", int(which)), size, [which](int px) { return content::drawIconButton(which, px); });
}

eng::Sprite goldStar(float size) { return square("goldstar", size, content::drawGoldStar); }
eng::Sprite emptyStar(float size) { return square("emptystar", size, content::drawEmptyStar); }
eng::Sprite timeBarFrame(eng::Vec2 size) { return cached("timebarframe", size, content::drawTimeBarFrame); }
eng::Sprite timeBarFill(eng::Vec2 size) { return cached("timebarfill", size, content::drawTimeBarFill); }
eng::Sprite energyBarFrame(eng::Vec2 size) { return cached("energyframe", size, content::drawEnergyBarFrame); }
eng::Sprite energyBarFill(eng::Vec2 size) { return cached("energyfill", size, content::drawEnergyBarFill); }
eng::Sprite banner(eng::Vec2 size) { return cached("banner", size, content::drawBanner); }

eng::Sprite jewel(int kind, float size) {
  return square(eng::format("jewel{}", kind), size, [kind](int px) { return content::drawJewel(kind, px); });
}

eng::Sprite star(float size) { return square("star", size, content::drawStar); }

eng::Sprite cell(int layers, float size) {
  return square(eng::format("cell{}", layers), size, [layers](int px) { return content::drawCell(layers, px); });
}

eng::Sprite sparkle(float size) { return square("sparkle", size, content::drawSparkle); }

eng::Sprite white() {
  const std::string name = "hud/white";
  // The picture is uniform, so one 4 by 4 copy can be stretched to any size; after the first call
  // the lookup by name returns it.
  if (eng::Sprite found = eng::SpriteRegistry::find(name)) return found;
  eng::Image image(4, 4);
  std::fill(image.pixels.begin(), image.pixels.end(), 0xFFFFFFFFu);
  return eng::SpriteRegistry::add(std::move(image), name);
}

eng::Sprite disc(float size) {
  return square("disc", size, [](int px) {
    // With px as the canvas scale, shapes are given in fractions of the picture. The radius of
    // 0.47 leaves a margin of 0.03, or 3 pixels at 100.
    content::Canvas c(px, px, float(px));
    c.fill(content::Shape::circle({0.5f, 0.5f}, 0.47f), eng::Color::white());
    return c.image();
  });
}

eng::Sprite glow(eng::Vec2 size) {
  // A soft ring of light around a bar that fills the middle: the rim sits a quarter of the height in.
  return cached("glow", size, [](int w, int h) {
    content::Canvas c(w, h, 1.f);
    // At 200 by 40 the inset is 10, the rim 180 by 20 with fully round ends of radius 10, and the
    // halo gets 9.5, just under the margin around the rim.
    float inset = float(h) * 0.25f;
    float bodyH = float(h) - 2 * inset;
    auto rim = content::Shape::roundRect(inset, inset, float(w) - 2 * inset, bodyH, bodyH / 2);
    c.halo(rim, inset * 0.95f, eng::Color::white(), 1.f, content::Blend::Over);
    return c.image();
  });
}

eng::Sprite plate(eng::Vec2 size) {
  return cached("plate", size, [](int w, int h) {
    content::Canvas c(w, h, 1.f);
    // One pixel stays free on each side. At a height of 40 the corner radius is 18, just short of
    // the 19 that would make the ends half circles.
    c.fill(content::Shape::roundRect(1, 1, float(w) - 2, float(h) - 2, float(h) * 0.45f), eng::Color::white());
    return c.image();
  });
}

eng::Sprite arrowDown(eng::Vec2 size) {
  return cached("arrowdown", size, [](int w, int h) {
    content::Canvas c(w, h, 1.f);
    // At 100 by 100 the shaft runs from x 33 to 67 and the head starts at y 58; y grows downwards
    // here.
    float fw = float(w), fh = float(h), shaft = fw * 0.34f, head = fh * 0.42f;
    auto arrow = content::Shape::polygon({{(fw - shaft) / 2, 0},
                                          {(fw + shaft) / 2, 0},
                                          {(fw + shaft) / 2, fh - head},
                                          {fw, fh - head},
                                          {fw / 2, fh},
                                          {0, fh - head},
                                          {(fw - shaft) / 2, fh - head}});
    // The outline touches the picture's edges, so it is shrunk by 6% of the width to make room for
    // the 5% stroke. Fill and stroke need the same shrink to line up.
    c.fill(arrow.grown(-fw * 0.06f),
           content::Paint::linear({0, 0}, {0, fh}, {{0, eng::Color::rgb8(255, 243, 170)}, {1, eng::Color::rgb8(220, 140, 30)}}));
    c.stroke(arrow.grown(-fw * 0.06f), fw * 0.05f, eng::Color::rgb8(96, 52, 8));
    return c.image();
  });
}

eng::Sprite badge(float size) {
  return square("badge", size, [](int px) {
    content::Canvas c(px, px, float(px));
    c.fill(content::Shape::circle({0.5f, 0.5f}, 0.47f), eng::Color::white());
    // Drawn over the white disc, so a white rim of 0.47 - 0.39 = 0.08 stays visible, 4 pixels at
    // 50.
    c.fill(content::Shape::circle({0.5f, 0.5f}, 0.39f),
           content::Paint::linear({0.5f, 0.1f}, {0.5f, 0.9f},
                                  {{0, eng::Color::rgb8(255, 110, 110)}, {1, eng::Color::rgb8(176, 16, 40)}}));
    return c.image();
  });
}

}  // namespace scenes::hud
