#include "scenes/board_art.h"

#include "content/cell_art.h"
#include "content/jewel_art.h"
#include "engine/format.h"

namespace scenes {

eng::Sprite boardSprite(const std::string& name, const std::function<eng::Image()>& draw) {
  if (eng::Sprite known = eng::SpriteRegistry::find(name)) return known;
  return eng::SpriteRegistry::add(draw(), name);
}

eng::Sprite jewelSprite(int kind) {
  return boardSprite(eng::format("board/jewel{}", kind), [kind] { return content::drawJewel(kind, kCellPixels); });
}

eng::Sprite cellSprite(int layers) {
  return boardSprite(eng::format("board/cell{}", layers), [layers] { return content::drawCell(layers, kCellPixels); });
}

eng::Sprite effectOverlaySprite(int effect) {
  if (effect == 4) return boardSprite("board/lock", [] { return content::drawLock(kCellPixels); });
  if (effect == 5) return boardSprite("board/ice", [] { return content::drawIce(kCellPixels); });
  return {};
}

}  // namespace scenes
