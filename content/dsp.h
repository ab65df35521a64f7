#pragma once
// Building blocks for the synthesized sounds: oscillators, envelopes, noise, filters, and the final
// clean-up that turns a float signal into a safe 16-bit clip.
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace content::dsp {

inline constexpr float kRate = float(eng::Pcm::kRate);
inline constexpr float kTwoPi = 6.28318530718f;

// A float signal at kRate, nominally within -1..1.
using Signal = std::vector<float>;

// sin(2 pi turns) from a table: the synths call it millions of times.
float sine(double turns);

Signal silence(float seconds);
int sampleCount(float seconds);

// Phase-accumulating oscillator whose pitch may change every sample.
class Oscillator {
 public:
  enum class Wave { Sine, Triangle, Square, Saw };
  explicit Oscillator(Wave wave, float phase = 0) : wave_(wave), phase_(phase) {}
  float next(float hz);

 private:
  Wave wave_;
  float phase_;  // in turns, 0..1
};

// Attack then exponential fall: the shape of a plucked or struck sound.
float pluck(float t, float attack, float decay);
// Linear rise, hold, linear fall over `length` seconds: pads and swells.
float swell(float t, float length, float rise, float fall);

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  float next();  // white, -1..1

 private:
  uint32_t state_;
};

// Resonant state-variable filter; frequency may change every sample.
class Filter {
 public:
  explicit Filter(float q = 0.7f) : damping_(1.f / q) {}
  struct Out {
    float low, band, high;
  };
  Out next(float in, float hz);

 private:
  float damping_, low_ = 0, band_ = 0;
};

// Adds `src` into `dst` from sample `at`, scaled; samples past the end wrap to the start when
// `wrap` is set (a loop keeps its tails), otherwise they are dropped.
void mixInto(Signal& dst, const Signal& src, int at, float gain, bool wrap = false);

// Removes DC, fades the very ends to silence, scales the peak to `peak` of full scale and converts.
eng::Pcm finish(Signal s, float peak = 0.7f);
// The same for a loop: DC is removed without touching the ends, so the loop point stays seamless.
eng::Pcm finishLoop(Signal s, float peak = 0.6f);

}  // namespace content::dsp
