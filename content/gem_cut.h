#pragma once
// Paints a polished, faceted gem from its outline: shadow, shaded facet rings, table, rim and glint.
#include <vector>

#include "content/canvas.h"
#include "content/palette.h"

namespace content {

struct GemCut {
  Shape outline;              // the silhouette
  std::vector<Vec2> girdle;   // corners of the outer facet ring, in order around the gem
  Vec2 centre;                // the rings shrink towards this point
  std::vector<float> rings;   // scales of the girdle, outer to inner; the last ring is the table
  bool brilliant = true;      // star and girdle facets and a starry table; false: a step cut
};

// Light falls from the upper left, as on every sprite of the game.
Vec2 lightDirection();

void paintGem(Canvas& c, const GemCut& cut, const GemColors& col);

// A four-pointed glint, used on gems and in sparkles.
void paintTwinkle(Canvas& c, Vec2 at, float size, Color color, float opacity = 1);

}  // namespace content
