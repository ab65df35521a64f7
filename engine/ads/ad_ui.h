#pragma once
// Small builders for the networks' screens: images, texts and buttons in design units under a parent.
#include <functional>
#include <string>

#include "engine/ads/ad_creative.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace eng::ads::ui {

inline constexpr Color kInk = Color::rgb8(30, 34, 48);
inline constexpr Color kMutedInk = Color::rgb8(104, 110, 128);
inline constexpr Color kBadge = Color::rgb8(255, 192, 24);

SceneObject& node(SceneObject& parent, std::string name, Vec2 pos);
UiImage& image(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, Sprite sprite,
               Color color = Color::white());
UiText& text(SceneObject& parent, std::string name, std::string text, Vec2 pos, Vec2 box, float fontSize,
             Color color, bool bold = false, UiText::Align align = UiText::Align::Center);
// A pressable image; the handler runs on click (capture handles, not pointers).
UiButton& button(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, Sprite sprite,
                 std::function<void()> onClick);
// The call-to-action pill with its label.
UiButton& actionButton(SceneObject& parent, Vec2 pos, Vec2 size, const Creative& creative);
// The small yellow "Ad" tag; its left edge at `left`.
void adBadge(SceneObject& parent, Vec2 leftCentre, float height);
// The colour of the creative's call to action.
Color actionColor(const Creative& creative);

}  // namespace eng::ads::ui
