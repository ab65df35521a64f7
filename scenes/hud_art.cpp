#include "scenes/hud_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/cell_art.h"
#include "content/effect_art.h"
#include "content/jewel_art.h"
#include "engine/canvas_fit.h"
#include "engine/format.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace scenes::hud {
namespace {

int pixels(float designUnits) { return std::max(1, int(std::lround(designUnits * pixelScale()))); }

// One picture per name and pixel size: drawn the first time, found in the sprite table afterwards.
eng::Sprite cached(const std::string& key, eng::Vec2 size, const std::function<eng::Image(int, int)>& draw) {
  int w = pixels(size.x), h = pixels(size.y);
  std::string name = eng::format("hud/{}/{}x{}", key, w, h);
  if (eng::Sprite found = eng::SpriteRegistry::find(name)) return found;
  return eng::SpriteRegistry::add(draw(w, h), name);
}

eng::Sprite square(const std::string& key, float size, const std::function<eng::Image(int)>& draw) {
  return cached(key, {size, size}, [&](int w, int) { return draw(w); });
}

}  // namespace

float pixelScale() {
  eng::World* world = eng::World::current();
  eng::Vec2 screen = world ? world->screenSize() : eng::Vec2{eng::kDesignWidth, eng::kDesignHeight};
  float scale = eng::CanvasFit::forScreen(screen).scale;
  return scale > 0 ? scale : 1.f;
}

eng::Sprite panel(eng::Vec2 size) { return cached("panel", size, content::drawPanel); }

eng::Sprite button(eng::Vec2 size, content::ButtonColor color) {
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

}  // namespace scenes::hud
