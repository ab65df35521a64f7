#pragma once
// The alpha that animations and fades drive on an object: its SpriteRenderer's colour if it has one, else its
// UiImage's, UiText's or TextMesh's colour, else its CanvasGroup's alpha.
namespace eng {

class SceneObject;

// Null when the object has none of those. Re-resolve on every use: the pointer lives as long as the component.
float* alphaTarget(SceneObject& object);

}  // namespace eng
