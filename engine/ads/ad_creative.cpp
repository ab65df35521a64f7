#include "engine/ads/ad_creative.h"

#include <array>
#include <map>

namespace eng::ads {
namespace {

const std::array<Creative, 6>& catalogue() {
  static const std::array<Creative, 6> apps{{
      {"Mossberry Farm", "Grow, bake and trade with friends", "Install", 118, Glyph::Leaf, 4.6f},
      {"Lantern Cove", "A calm solitaire by the sea", "Play free", 205, Glyph::Crescent, 4.4f},
      {"Quillfeather Quest", "Draw your path through the clouds", "Install", 275, Glyph::Star, 4.7f},
      {"Copperwing Racers", "Tiny planes, huge loops", "Get it", 22, Glyph::Bolt, 4.3f},
      {"Pebblebrook Puzzles", "Slide the stones, free the river", "Install", 180, Glyph::Drop, 4.5f},
      {"Glimmerdeep", "Dig for gems under the old town", "Play now", 320, Glyph::Diamond, 4.8f},
  }};
  return apps;
}

}  // namespace

const Creative& nextCreative(int kind) {
  static std::map<int, size_t> next;
  // Each kind starts elsewhere in the list, so that a banner and a video seldom show the same app.
  size_t& i = next.try_emplace(kind, size_t(kind) * 5 % 6).first->second;
  const Creative& c = catalogue()[i % catalogue().size()];
  ++i;
  return c;
}

}  // namespace eng::ads
