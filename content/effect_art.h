#pragma once
// Sprites of the short-lived play effects. Each is one still picture; the effect objects move,
// scale and fade it. Sizes of 0 or less give an empty image.
#include "engine/image.h"

namespace content {

// Burst of a jewel of kind 0..6 breaking, in that kind's colours (square, px across).
eng::Image drawCrash(int kind, int px);

// The BOOM power's blast over its 3 x 3 area (square; draw it about three cells across).
eng::Image drawBoom(int px);

// The row power's flame, running both ways along a row (w x h, horizontal; turned for a column).
eng::Image drawFireArrow(int w, int h);

// The MAGIC power's bolt flying to its target: a bright head at the right end and a long tail
// behind it to the left (w x h; turned towards the target).
eng::Image drawMagicBeam(int w, int h);

// A forked lightning bolt from left to right (w x h; turned towards its target).
eng::Image drawThunder(int w, int h);

// Ice breaking off a cell, and the broken chain and padlock of a lock (square).
eng::Image drawIceShards(int px);
eng::Image drawLockPieces(int px);

// The golden burst behind the star when the level is won (square).
eng::Image drawStarWin(int px);

// The small star that flies from a broken jewel to the energy bar (square).
eng::Image drawMiniStar(int px);

// One four-pointed twinkle, and a cluster of them with small stars, for the star particles (square).
eng::Image drawSparkle(int px);
eng::Image drawStarParticles(int px);

// The soft light left on a board place where a jewel broke (square).
eng::Image drawJewelCash(int px);

// Full-screen red flash: clear in the middle, red towards the edges (w x h).
eng::Image drawRedGlass(int w, int h);

// A dark rounded pill behind floating score numbers (w x h).
eng::Image drawScoreBacking(int w, int h);

}  // namespace content
