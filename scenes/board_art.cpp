/*
 * Registers the board's pictures under names and hands back the known sprite when a name comes up
 * again. The jewel, cell and overlay functions choose a name and a content drawing, and pass
 * through boardCellSprite to the lazy boardSprite.
 */
#include "scenes/board_art.h"

#include <utility>

#include "content/cell_art.h"
#include "content/jewel_art.h"
#include "engine/format.h"

namespace scenes {

// The name alone decides a match: with a known name, draw is not called, so different pictures
// need different names. A new one is drawn at once, as its size is not given.
eng::Sprite boardSprite(const std::string& name, const std::function<eng::Image()>& draw) {
  if (eng::Sprite known = eng::SpriteRegistry::find(name)) return known;
  return eng::SpriteRegistry::add(draw(), name);
}

eng::Sprite boardSprite(const std::string& name, int width, int height, std::function<eng::Image()> draw) {
  if (eng::Sprite known = eng::SpriteRegistry::find(name)) return known;
  return eng::SpriteRegistry::addLazy(width, height, std::move(draw), name);
}

eng::Sprite boardCellSprite(const std::string& name, std::function<eng::Image(int)> draw) {
  // The lambda owns the moved drawing function, because it may run long after this call returns.
  return boardSprite(name, kCellPixels, kCellPixels, [draw = std::move(draw)] { return draw(kCellPixels); });
}

eng::Sprite jewelSprite(int kind) {
  return boardCellSprite(eng::format("board/jewel{}", kind), [kind](int px) { return content::drawJewel(kind, px); });
}

eng::Sprite cellSprite(int layers) {
  return boardCellSprite(eng::format("board/cell{}", layers),
                         [layers](int px) { return content::drawCell(layers, px); });
}

eng::Sprite effectOverlaySprite(int effect) {
  if (effect == 4) return boardCellSprite("board/lock", content::drawLock);
  if (effect == 5) return boardCellSprite("board/ice", content::drawIce);
  return {};
}

}  // namespace scenes
