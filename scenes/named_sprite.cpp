/*
 * Shares generated sprites under a name made of family, key and size, registering a drawing only
 * when that name is not found.
 */
#include "scenes/named_sprite.h"

#include "engine/format.h"

namespace scenes {

eng::Sprite namedSprite(const std::string& family, const std::string& key, int w, int h,
                        std::function<eng::Image(int, int)> draw) {
  std::string name = eng::format("{}/{}/{}x{}", family, key, w, h);
  // On a match draw goes unused, so different drawings need different keys.
  if (eng::Sprite found = eng::SpriteRegistry::find(name)) return found;
  return eng::SpriteRegistry::addLazy(w, h, [draw = std::move(draw), w, h] { return draw(w, h); }, name);
}

}  // namespace scenes
