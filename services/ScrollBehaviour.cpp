/*
 * Advances a texture offset by rate times frame time and hands it to the sprite renderer late in
 * the frame. Whether the chosen material and texture can scroll is decided once at start.
 */
#include "services/ScrollBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

void ScrollBehaviour::start() {
  targetsPicture_ = materialIndex == 0 && textureName == "_MainTex";
  if (!targetsPicture_)
    eng::Log::warning(eng::format("{}: a sprite has one picture (material 0, \"_MainTex\"); material {} \"{}\" is not "
                                  "there, so nothing scrolls", object().name(), materialIndex, textureName));
}

double ScrollBehaviour::wakeAfter() const {
  auto* renderer = getComponent<eng::SpriteRenderer>();
  if (!renderer || !renderer->sprite) return 0;
  // The faster axis decides: a picture 200 wide at 0.1 a second moves 20 pixels a second, so the
  // wait is 0.05 seconds. A zero rate on both axes needs no wake.
  float pixelsPerSecond = std::max(std::abs(uvAnimationRate.x) * float(renderer->sprite.width),
                                   std::abs(uvAnimationRate.y) * float(renderer->sprite.height));
  return pixelsPerSecond > 0 ? 1.0 / double(pixelsPerSecond) : eng::kNoWake;
}

void ScrollBehaviour::lateUpdate() {
  uvOffset = uvOffset + uvAnimationRate * world().time().delta;
  auto* renderer = getComponent<eng::SpriteRenderer>();
  if (targetsPicture_ && renderer && renderer->enabled()) renderer->textureOffset = uvOffset;
}
