/*
 * Builds canvas trees for the scenes out of a few nested helpers. Images and texts are made by
 * hanging a component on the object uiGroup creates, and a button is an image with a text child.
 * Each helper returns a reference to what it made, so a caller can go on adjusting it.
 */
#include "scenes/ui_build.h"

#include "engine/world.h"

namespace scenes {

eng::SceneObject& uiCanvas(eng::World& world, std::string name, int sortingOrder) {
  auto& root = world.createObject(std::move(name));
  root.addComponent<eng::Canvas>().sortingOrder = sortingOrder;
  return root;
}

eng::SceneObject& uiGroup(eng::SceneObject& parent, std::string name, eng::Vec2 pos) {
  auto& obj = parent.world().createObject(std::move(name), &parent);
  obj.localPosition = {pos.x, pos.y, 0};
  return obj;
}

eng::UiImage& uiImage(eng::SceneObject& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, eng::Color color,
                      eng::Sprite sprite) {
  auto& img = uiGroup(parent, std::move(name), pos).addComponent<eng::UiImage>();
  img.size = size;
  img.color = color;
  img.sprite = sprite;
  return img;
}

eng::UiText& uiText(eng::SceneObject& parent, std::string name, std::string text, eng::Vec2 pos, float fontSize,
                    eng::Color color, bool bold) {
  auto& t = uiGroup(parent, std::move(name), pos).addComponent<eng::UiText>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  // The box is as wide as the design and 1.6 times the font size high: a size of 20 gives 32.
  t.size = {eng::kDesignWidth, fontSize * 1.6f};
  return t;
}

eng::UiButton& uiButton(eng::SceneObject& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, std::string label,
                        eng::Sprite sprite, std::function<void()> onClick) {
  auto& img = uiImage(parent, std::move(name), pos, size, eng::Color::white(), sprite);
  img.raycastTarget = true;
  auto& button = img.object().addComponent<eng::UiButton>();
  // An empty handler is not registered, since calling an empty std::function throws.
  if (onClick) button.onClick(std::move(onClick));
  if (!label.empty()) {
    auto& t = uiText(img.object(), "Label", std::move(label), {0, 0}, size.y * 0.42f, eng::Color::white(), true);
    // Narrows uiText's design-wide box to the button itself.
    t.size = size;
    t.outline = eng::Color{0, 0, 0, 0.45f};
  }
  return button;
}

}  // namespace scenes
