/*
 * Computes each fit from the scale saved at start, never from the current one, so repeated resizes
 * do not compound.
 */
#include "services/ScreenScaler.h"

#include "engine/scene_object.h"
#include "engine/world.h"

void ScreenScaler::start() {
  designScale_ = object().localScale;
  fit();
}

void ScreenScaler::update() {
  if (world().screenSize() != fittedTo_) fit();
}

void ScreenScaler::fit() {
  // Noted before the size check, so an empty window is not tried again each frame.
  fittedTo_ = world().screenSize();
  if (fittedTo_.x <= 0 || fittedTo_.y <= 0) return;
  eng::Vec2 design = designShape();
  ScreenShare share = ScreenShare::of(fittedTo_, design.x, design.y);
  baseRatio = share.baseRatio;
  percentScale = share.percentScale;
  object().localScale = fittedScale(designScale_);
}
