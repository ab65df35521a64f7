/*
 * Counts the panels over a title, so the first cover hides its pieces and the last uncover shows
 * them: two covers need two uncovers, and an uncover at zero is ignored.
 */
#include "scenes/screen_title.h"

#include "engine/scene_object.h"
#include "engine/world.h"

void ScreenTitle::cover() {
  if (covers_++ == 0) showPieces(false);
}

void ScreenTitle::uncover() {
  if (covers_ == 0) return;
  if (--covers_ == 0) showPieces(true);
}

void ScreenTitle::showPieces(bool shown) {
  for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(shown);
}

void CoversScreenTitle::onEnable() {
  covered_ = object().world().findComponent<ScreenTitle>();
  if (covered_) covered_->cover();
}

void CoversScreenTitle::onDisable() {
  if (covered_) covered_->uncover();
  covered_ = nullptr;
}
