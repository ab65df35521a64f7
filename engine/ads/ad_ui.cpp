/*
 * Builds the pieces of ad screens as scene objects under a given parent. Everything starts at
 * node(): image() and text() add a component to it, button() builds on image(), and actionButton()
 * and adBadge() put a text on top. Each label is a child of its picture, so it moves with it.
 */
#include "engine/ads/ad_ui.h"

#include "engine/ads/ad_art.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng::ads::ui {

SceneObject& node(SceneObject& parent, std::string name, Vec2 pos) {
  auto& o = parent.world().createObject(std::move(name), &parent);
  o.localPosition = {pos.x, pos.y, 0};
  return o;
}

UiImage& image(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, Sprite sprite, Color color) {
  auto& img = node(parent, std::move(name), pos).addComponent<UiImage>();
  img.size = size;
  img.sprite = sprite;
  img.color = color;
  return img;
}

UiText& text(SceneObject& parent, std::string name, std::string content, Vec2 pos, Vec2 box, float fontSize,
             Color color, bool bold, UiText::Align align) {
  auto& t = node(parent, std::move(name), pos).addComponent<UiText>();
  t.text = std::move(content);
  t.size = box;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  t.align = align;
  return t;
}

UiButton& button(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, Sprite sprite,
                 std::function<void()> onClick) {
  auto& img = image(parent, std::move(name), pos, size, sprite);
  // The button sits on the image's own object, and the image must be a raycast target for the
  // pointer to reach it.
  img.raycastTarget = true;
  auto& b = img.object().addComponent<UiButton>();
  if (onClick) b.onClick(std::move(onClick));
  return b;
}

// Shifts the hue by 150 degrees to stand out from the app's own colour. The sum is passed on
// unwrapped: hue 320 gives 470.
Color actionColor(const Creative& creative) { return art::hsv(creative.hue + 150, 0.75f, 0.85f); }

// The handler copies the app name, so it does not depend on the creative staying alive. Label
// offset and font scale with the height: 50 units give 2 and 21.
UiButton& actionButton(SceneObject& parent, Vec2 pos, Vec2 size, const Creative& creative) {
  // The local networks open no store page: a click is only noted.
  auto& b = button(parent, "Action", pos, size, art::pillButton(size, actionColor(creative)),
                   [app = creative.appName] { Log::info(eng::format("Ads: \"{}\" clicked", app)); });
  text(b.object(), "Label", creative.action, {0, size.y * 0.04f}, size, size.y * 0.42f, Color::white(), true);
  return b;
}

// Positions are centres, so half the width is added to keep the left edge in place: height 20
// gives width 34 and a centre 17 to the right.
void adBadge(SceneObject& parent, Vec2 leftCentre, float height) {
  Vec2 size{height * 1.7f, height};
  auto& badge = image(parent, "AdBadge", {leftCentre.x + size.x / 2, leftCentre.y}, size,
                      art::gradientBox(size, height * 0.25f, kBadge, kBadge));
  text(badge.object(), "Label", "Ad", {0, 0}, size, height * 0.72f, kInk, true);
}

}  // namespace eng::ads::ui
