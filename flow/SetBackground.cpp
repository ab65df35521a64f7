/*
 * Picks one sprite at start and puts it on the SpriteRenderer, or on the UiImage only when there
 * is no SpriteRenderer.
 */
#include "flow/SetBackground.h"

#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

void SetBackground::start() {
  // An empty list leaves the object's picture as it was.
  if (Background.empty()) return;
  eng::Sprite picked = Background[size_t(eng::random().range(0, int(Background.size())))];
  for (eng::Sprite other : Background)
    if (other != picked) eng::SpriteRegistry::notAhead(other);  // not shown: not worth making ahead
  if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->sprite = picked;
  else if (auto* image = getComponent<eng::UiImage>()) image->sprite = picked;
}
