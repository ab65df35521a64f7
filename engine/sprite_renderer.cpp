/*
 * Keeps a drawer on its world's list while enabled, reading its object's creation order before
 * joining.
 */
#include "engine/sprite_renderer.h"

#include "engine/world.h"

namespace eng {

void WorldRenderer::onEnable() {
  objectOrder_ = object().creationOrder();
  EnabledList<WorldRenderer>::add(world(), *this, listSlot_);
}
void WorldRenderer::onDisable() { EnabledList<WorldRenderer>::remove(world(), listSlot_); }

}  // namespace eng
