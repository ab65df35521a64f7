#pragma once
// The game's one seedable random generator.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  Random();  // seeded from the system
  explicit Random(uint32_t seed) : engine_(seed) {}

  void seed(uint32_t seed) { engine_.seed(seed); }
  // lo <= n < hiExclusive; lo when the range is empty.
  int range(int lo, int hiExclusive);
  // lo <= x <= hiInclusive.
  float range(float lo, float hiInclusive);
  // 0 <= x <= 1.
  float value();

 private:
  std::mt19937 engine_;
};

Random& random();

}  // namespace eng
