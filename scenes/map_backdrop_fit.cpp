/*
 * Keeps the backdrop's pictures matched to the window. update() compares the window's size with
 * the one last fitted and calls fit() on a difference; fit() asks seenPart how much shows and has
 * one picture made for each light.
 */
#include "scenes/map_backdrop_fit.h"

#include <algorithm>

#include "content/map_art.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "flow/SetBackground.h"
#include "scenes/map_art.h"
#include "services/CameraResolution.h"
#include "services/MultiResolution.h"
#include "services/ScreenShare.h"

eng::Vec2 MapBackdropFit::seenPart(eng::Vec2 screen, eng::Vec2 whole) {
  if (screen.x <= 0 || screen.y <= 0) return whole;
  const float aspect = screen.x / screen.y;
  const float high = 2 * CameraResolution().aiken(aspect);
  // The stretch across widens the backdrop on screen, so fewer of its own units fill the view. A
  // view 10 units high at aspect 0.6 is 6 across; with a stretch of 1.25, 4.8 units fill it.
  const float across = ScreenShare::of(screen, MultiResolution::BASE_WIDTH, MultiResolution::BASE_HEIGHT).percentScale;
  return {std::min(whole.x, high * aspect / across), std::min(whole.y, high)};
}

void MapBackdropFit::fit() {
  fittedTo_ = world().screenSize();
  auto* renderer = getComponent<eng::SpriteRenderer>();
  auto* lights = getComponent<SetBackground>();
  if (!renderer || !lights) return;
  // The light is known only by its place in the list, so it must be found before the list is
  // cleared.
  const auto shown = std::find(lights->Background.begin(), lights->Background.end(), renderer->sprite);
  const bool picked = shown != lights->Background.end();
  const size_t light = picked ? size_t(shown - lights->Background.begin()) : 0;
  const eng::Vec2 seen = seenPart(fittedTo_, whole);
  lights->Background.clear();
  for (int v = 0; v < content::kMapBackdropVariants; ++v) {
    scenes::mapart::BackdropPart part = scenes::mapart::backdrop(worldNumber, v, whole, seen);
    lights->Background.push_back(part.sprite);
    renderer->size = part.size;
  }
  if (!picked) return;  // SetBackground has not picked yet
  renderer->sprite = lights->Background[light];
  for (eng::Sprite other : lights->Background)
    if (other != renderer->sprite) eng::SpriteRegistry::notAhead(other);
}

void MapBackdropFit::update() {
  if (world().screenSize() != fittedTo_) fit();
}
