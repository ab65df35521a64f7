/*
 * Builds the shared pieces of the panels and the HUD from the plain ui_build elements and the
 * pictures of hud_art. The small builders stack up: captionedIcon uses iconButton, and texts go
 * through label, which gives them their common outline. Each returns the part a caller is likely
 * to adjust or wire, and modalPanel returns both its root and its card.
 */
#include "scenes/hud_widgets.h"

#include "flow/SoundController.h"
#include "scenes/hud_art.h"
#include "scenes/hud_motion.h"
#include "scenes/screen_title.h"
#include "scenes/ui_build.h"

namespace scenes::hud {

Modal modalPanel(eng::SceneObject& canvas, std::string name, std::string title, float titleSize) {
  const eng::Vec2 cardSize = kCardSize;
  const eng::Vec2 full{eng::kDesignWidth, eng::kDesignHeight};
  auto& root = uiGroup(canvas, std::move(name));
  root.addComponent<eng::CanvasGroup>().blocksRaycasts = true;
  root.addComponent<CoversScreenTitle>();
  auto& dim = uiImage(root, "Dim", {0, 0}, full, eng::Color{0.02f, 0.0f, 0.08f, 0.62f}, white());
  // The full-screen dim takes the clicks that miss the card, so they do not reach the screen
  // underneath.
  dim.raycastTarget = true;

  // The pop-in sits on the card alone, so the dim is not scaled with it.
  auto& card = uiImage(root, "Card", {0, 0}, cardSize, eng::Color::white(), panel(cardSize)).object();
  card.addComponent<HudMotion>(HudMotion::Kind::PopIn);
  const eng::Vec2 ribbon{368, 74};
  // The ribbon's centre is 6 below the card's top edge, so 37 - 6 = 31 of its 74 units stand out
  // above the card.
  auto& ribbonImage = uiImage(card, "TitleRibbon", {0, cardSize.y / 2 - 6}, ribbon, eng::Color::white(), banner(ribbon));
  label(ribbonImage.object(), "Title", std::move(title), {0, 4}, titleSize, kCream).size = {ribbon.x * 0.8f, 44};
  root.setActive(false);
  return {&root, &card};
}

eng::UiText& label(eng::SceneObject& parent, std::string name, std::string text, eng::Vec2 pos, float fontSize,
                   eng::Color color, bool bold) {
  auto& t = uiText(parent, std::move(name), std::move(text), pos, fontSize, color, bold);
  t.outline = kOutline;
  return t;
}

eng::UiButton& iconButton(eng::SceneObject& parent, std::string name, eng::Vec2 pos, float size, content::Icon which,
                          std::function<void()> onClick) {
  return uiButton(parent, std::move(name), pos, {size, size}, "", icon(which, size), std::move(onClick));
}

eng::UiButton& textButton(eng::SceneObject& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, std::string text,
                          content::ButtonColor color, std::function<void()> onClick) {
  auto& b = uiButton(parent, std::move(name), pos, size, "", button(size, color), std::move(onClick));
  // The lettering follows the button's height: 70 units give a font size of 28.
  auto& t = label(b.object(), "Label", std::move(text), {0, 3}, size.y * 0.4f, eng::Color::white());
  t.size = {size.x * 0.9f, size.y};
  return b;
}

eng::UiButton& captionedIcon(eng::SceneObject& parent, std::string name, eng::Vec2 pos, float size, content::Icon which,
                             std::string caption, std::function<void()> onClick) {
  auto& b = iconButton(parent, std::move(name), pos, size, which, std::move(onClick));
  auto& c = label(b.object(), "Caption", std::move(caption), {0, -size / 2 - 12}, 16, kCream, false);
  c.size = {size + 40, 24};
  return b;
}

eng::UiText& valueRow(eng::SceneObject& parent, std::string name, std::string caption, eng::Vec2 pos, float width) {
  auto& row = uiGroup(parent, std::move(name), pos);
  const eng::Vec2 plateSize{width + 24, 40};
  uiImage(row, "Plate", {0, 0}, plateSize, eng::Color{0.05f, 0.02f, 0.16f, 0.45f}, plate(plateSize));
  // For a width of 200 the two halves are centred at -50 and 50, so the texts reach from -100 to
  // 100 and the 224 wide plate keeps 12 units free at each end.
  auto& c = label(row, "Caption", std::move(caption), {-width / 4, 0}, 22, kSoftText, false);
  c.align = eng::UiText::Align::Left;
  c.size = {width / 2, 34};
  auto& v = label(row, "Value", "0", {width / 4, 0}, 28, kGoldText);
  v.align = eng::UiText::Align::Right;
  v.size = {width / 2, 38};
  return v;
}

// The leading :: picks the global function; without it this one would call itself without end.
void clickSound() { ::clickSound(); }

}  // namespace scenes::hud
