#include "engine/ads/ad_size.h"

#include "engine/ui.h"

namespace eng::ads {
namespace {
// A full-width banner on a portrait phone-sized canvas is 50 units tall.
constexpr float kSmartHeight = 50;
}  // namespace

Vec2 AdSize::onCanvas() const {
  float w = width > 0 ? float(width) : kDesignWidth;
  float h = height > 0 ? float(height) : kSmartHeight;
  if (w > kDesignWidth) {
    h *= kDesignWidth / w;
    w = kDesignWidth;
  }
  return {w, h};
}

}  // namespace eng::ads
