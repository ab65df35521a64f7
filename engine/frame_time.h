#pragma once
#include <cstdint>

namespace eng {

// Sampled once per frame; every routine, tween and component reads the same values.
struct FrameTime {
  double time = 0;           // scaled seconds since the world started
  double unscaledTime = 0;
  float delta = 0;           // scaled, clamped frame time
  float smoothDelta = 0;     // smoothed scaled frame time
  float unscaledDelta = 0;
  float timeScale = 1;
  float maxDelta = 1.f / 3.f;
  uint64_t frame = 0;        // 1 during the first frame
};

}  // namespace eng
