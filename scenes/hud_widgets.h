#pragma once
// Building blocks of the play scene's HUD and panels, in canvas design units.
#include <functional>
#include <string>

#include "content/icon_art.h"
#include "content/ui_art.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace scenes::hud {

// Text colours of the HUD.
inline constexpr eng::Color kCream = eng::Color::rgb8(255, 244, 214);
inline constexpr eng::Color kGoldText = eng::Color::rgb8(255, 214, 96);
inline constexpr eng::Color kSoftText = eng::Color::rgb8(206, 194, 240);
inline constexpr eng::Color kOutline{0.08f, 0.02f, 0.18f, 0.85f};

// A modal panel: a hidden root that blocks the screen, a dimmed backdrop, and the framed card (returned)
// with a title ribbon across its top. The card pops in whenever the panel is shown. Every card has the
// same size, so one picture serves them all.
inline constexpr eng::Vec2 kCardSize{400, 480};
struct Modal {
  eng::SceneObject* root = nullptr;
  eng::SceneObject* card = nullptr;
};
Modal modalPanel(eng::SceneObject& canvas, std::string name, std::string title, float titleSize = 27);

// Outlined text in the HUD's look.
eng::UiText& label(eng::SceneObject& parent, std::string name, std::string text, eng::Vec2 pos, float fontSize,
                   eng::Color color = kCream, bool bold = true);

// A round icon button; the handler runs on click.
eng::UiButton& iconButton(eng::SceneObject& parent, std::string name, eng::Vec2 pos, float size, content::Icon icon,
                          std::function<void()> onClick);
// A pill button with a label.
eng::UiButton& textButton(eng::SceneObject& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, std::string text,
                          content::ButtonColor color, std::function<void()> onClick);

// A caption on the left and a value on the right of one row; returns the value text.
eng::UiText& valueRow(eng::SceneObject& parent, std::string name, std::string caption, eng::Vec2 pos, float width);

// A handler that calls `call` on the component while it lives (buttons outlive nothing they point at).
template <class C, class F>
std::function<void()> on(C& component, F call) {
  return [ref = eng::Ref<C>(component), call] {
    if (C* c = ref.get()) call(*c);
  };
}

// A round icon button with a small caption under it.
eng::UiButton& captionedIcon(eng::SceneObject& parent, std::string name, eng::Vec2 pos, float size, content::Icon icon,
                             std::string caption, std::function<void()> onClick);

// Plays the click of the sound controller, when there is one.
void clickSound();

}  // namespace scenes::hud
