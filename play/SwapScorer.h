#pragma once
// The swaps the board offers as it stands, each weighed the way a sensible player would: layers worn
// away, locks and ice broken, the star brought down, long lines that make special jewels.
#include <vector>

#include "common/BoardCoords.h"

struct ScoredSwap {
  BoardPlace first;   // pressed first
  BoardPlace second;  // its orthogonal neighbour
  float score = 0;
};

// What each effect of a swap is worth.
struct SwapWeights {
  float layer = 10;          // a jewel destroyed on a layered cell
  float lock = 9;            // a lock broken beside a destroyed jewel
  float ice = 7;             // ice broken beside a destroyed jewel
  float underStar = 22;      // a jewel destroyed below the star in its column
  float starDown = 30;       // the star itself moved one row down
  float starHome = 1000;     // the star moved onto the lowest cell of its column
  float line3 = 1;
  float line4 = 7;           // makes a BOOM jewel
  float line5 = 14;          // makes a MAGIC jewel
  float specialFired = 6;    // a special jewel in a line fires its power
  float timeJewel = 12;      // a TIME jewel in a line adds to the clock
  float lowRow = 0.3f;       // per row below the top: low lines shake up more of the board
  float magicPerJewel = 1.5f;  // a MAGIC swap: per jewel of the kind it clears
};

// Every orthogonal pair of touchable jewels that the controller's swap test would accept, scored.
// Empty without a board.
std::vector<ScoredSwap> scoreSwaps(const SwapWeights& weights = {});
