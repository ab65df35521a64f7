#pragma once
// A tiny fixed-seed generator: every scatter of sparks, stars and noise comes out the same each run.
#include <cstdint>

namespace content {

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  // Uniform in [0, 1).
  float unit() { return float(next() >> 8) * (1.f / 16777216.f); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // Uniform in [-1, 1).
  float signedUnit() { return unit() * 2 - 1; }

 private:
  uint32_t state_;
};

}  // namespace content
