#pragma once
// Small builders for scene data: canvases, images, texts and buttons in 480 x 800 design units
// (origin at the canvas centre, y up).
#include <functional>
#include <string>

#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace scenes {

eng::SceneObject& uiCanvas(eng::World& world, std::string name, int sortingOrder = 0);
eng::UiImage& uiImage(eng::SceneObject& parent, std::string name, eng::Vec2 pos, eng::Vec2 size,
                      eng::Color color = eng::Color::white(), eng::Sprite sprite = {});
eng::UiText& uiText(eng::SceneObject& parent, std::string name, std::string text, eng::Vec2 pos, float fontSize,
                    eng::Color color = eng::Color::white(), bool bold = false);
// A button: an image with a centred label (empty label: none); the handler runs on click.
eng::UiButton& uiButton(eng::SceneObject& parent, std::string name, eng::Vec2 pos, eng::Vec2 size,
                        std::string label, eng::Sprite sprite, std::function<void()> onClick);
// An empty object under a UI parent (a panel root, a group).
eng::SceneObject& uiGroup(eng::SceneObject& parent, std::string name, eng::Vec2 pos = {});

}  // namespace scenes
