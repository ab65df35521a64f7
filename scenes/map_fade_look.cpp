/*
 * Late in each frame, sets the image's alpha from the CanvasGroup's blocking state, writing only
 * on a change.
 */
#include "scenes/map_fade_look.h"

#include "engine/ui.h"

void MapFadeLook::lateUpdate() {
  auto* group = getComponent<eng::CanvasGroup>();
  auto* image = getComponent<eng::UiImage>();
  if (!group || !image) return;
  float alpha = group->blocksRaycasts ? dimAlpha : 0.f;
  if (image->color.a != alpha) image->color.a = alpha;
}
