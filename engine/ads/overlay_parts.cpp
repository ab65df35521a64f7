/*
 * Supplies the shared pieces from which the full-screen pages are put together. Each function adds
 * children to the root it is given and keeps no state. Children added later lie on top, so a page
 * adds its backdrop before its tag and buttons.
 */
#include "engine/ads/overlay_parts.h"

#include "engine/ads/ad_art.h"
#include "engine/ads/ad_ui.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng::ads {

SceneObject& blockingRoot(SceneObject& overlayCanvas, std::string name) {
  SceneObject& root = ui::node(overlayCanvas, std::move(name), {0, 0});
  auto& group = root.addComponent<CanvasGroup>();
  // The group needs both the flag and a size as large as the canvas; a smaller one would let
  // presses near the edges through.
  group.blocksRaycasts = true;
  group.size = {kDesignWidth, kDesignHeight};
  return root;
}

void topTag(SceneObject& root, const std::string& caption) {
  // The tag takes its height from the close button, so the two stay in one row if that moves.
  float y = kCloseButtonPosition.y;
  ui::adBadge(root, {-kDesignWidth / 2 + 16, y}, 20);
  ui::text(root, "Caption", caption, {-kDesignWidth / 2 + 60 + 110, y}, {220, 24}, 15, Color{1, 1, 1, 0.85f}, false,
           UiText::Align::Left);
}

UiButton& closeButton(SceneObject& root, std::function<void()> onClick) {
  UiButton& close = ui::button(root, "Close", kCloseButtonPosition, {kCloseButtonSize, kCloseButtonSize},
                               art::closeButton(kCloseButtonSize), std::move(onClick));
  close.focusFirst = true;
  return close;
}

// Lightness scales only the brightness of the two gradient colours: at 1.5 they become 0.63 and
// 0.21, while hue, saturation and the lights stay the same.
void tintedBackdrop(SceneObject& root, const Creative& c, float lightness) {
  Vec2 screen{kDesignWidth, kDesignHeight};
  ui::image(root, "Backdrop", {0, 0}, screen,
            art::gradientBox(screen, 0, art::hsv(c.hue, 0.45f, 0.42f * lightness),
                             art::hsv(c.hue + 35, 0.7f, 0.14f * lightness)));
  struct Light {
    Vec2 at;
    float size, alpha;
  };
  const Light lights[] = {{{-170, 250}, 360, 0.22f}, {{190, -60}, 300, 0.16f}, {{-90, -300}, 260, 0.14f}};
  Sprite dot = art::softDot(128);
  for (const Light& l : lights)
    ui::image(root, "Light", l.at, {l.size, l.size}, dot, art::hsv(c.hue - 20, 0.5f, 1.f, l.alpha));
}

}  // namespace eng::ads
