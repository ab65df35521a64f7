#include "engine/random.h"

#include <algorithm>
#include <limits>

namespace eng {

Random::Random() : engine_(std::random_device{}()) {}

// Our own mapping instead of std::uniform_*_distribution, whose results differ between standard libraries:
// a seed replays the same game everywhere.
int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  uint64_t span = uint64_t(int64_t(hiExclusive) - int64_t(lo));
  // Reject the top partial block of 2^32 so every value is equally likely.
  uint64_t limit = (uint64_t(1) << 32) / span * span;
  uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return int(int64_t(lo) + int64_t(draw % span));
}

float Random::value() {
  return float(double(engine_()) / double(std::numeric_limits<uint32_t>::max()));
}

float Random::range(float lo, float hiInclusive) {
  float x = lo + (hiInclusive - lo) * value();
  // Rounding may step just past an end.
  return std::clamp(x, std::min(lo, hiInclusive), std::max(lo, hiInclusive));
}

Random& random() {
  static Random instance;
  return instance;
}

}  // namespace eng
