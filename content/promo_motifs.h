#pragma once
// The emblem of each of the publisher's apps, painted into any square of a canvas: the icons and the
// screenshots of the more-games list and the promotion panels are built around them.
#include "content/canvas.h"

namespace content {

// The publisher's other apps (0..16), then this game itself (17), in the order of the built-in list.
inline constexpr int kPromoApps = 17;
inline constexpr int kPromoArtCount = kPromoApps + 1;

// The two hues (turns, 0..1) an app's art is made of: its background and its emblem's accent.
struct PromoLook {
  float hue;
  float accent;
};
PromoLook promoLook(int app);

// Paints app's emblem into the square of side `size` whose top-left corner is `corner` (canvas units).
void paintPromoMotif(Canvas& c, int app, Vec2 corner, float size);

}  // namespace content
