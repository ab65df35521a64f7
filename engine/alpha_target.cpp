/*
 * Looks the component up afresh on each call and returns the address of a field inside it, so a
 * write through the result changes the component directly. The first match wins.
 */
#include "engine/alpha_target.h"

#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace eng {

float* alphaTarget(SceneObject& object) {
  if (auto* sprite = object.getComponent<SpriteRenderer>()) return &sprite->color.a;
  if (auto* image = object.getComponent<UiImage>()) return &image->color.a;
  if (auto* text = object.getComponent<UiText>()) return &text->color.a;
  if (auto* mesh = object.getComponent<TextMesh>()) return &mesh->color.a;
  if (auto* group = object.getComponent<CanvasGroup>()) return &group->alpha;
  return nullptr;
}

}  // namespace eng
