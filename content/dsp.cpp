/*
 * Produces float signals sample by sample and turns them into 16-bit clips. Oscillator, Noise and
 * Filter carry state from one next() to the next, so each needs one call per sample, in order.
 * Parts are summed with mixInto(), which does not limit the level; finish() or finishLoop() then
 * scales the result to the wanted peak.
 */
#include "content/dsp.h"

#include <algorithm>
#include <cmath>

namespace content::dsp {
namespace {

void removeMean(Signal& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  const float mean = float(sum / double(s.size()));
  for (float& v : s) v -= mean;
}

// One-pole high-pass at ~20 Hz: takes out the slow drift that a thump or a swept noise leaves.
void highPass(Signal& s) {
  const float a = std::exp(-kTwoPi * 20.f / kRate);
  float prevIn = 0, prevOut = 0;
  for (float& v : s) {
    // A constant input adds nothing after its first sample, so its output decays by `a` each step.
    const float out = a * (prevOut + v - prevIn);
    prevIn = v;
    prevOut = out;
    v = out;
  }
}

eng::Pcm toPcm(const Signal& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  // A loudest sample of 0.5 and a peak of 0.7 give a gain of 1.4. Silence gets gain 0 instead of a
  // division by zero.
  const float gain = top > 0 ? peak / top : 0.f;
  eng::Pcm pcm;
  pcm.samples.reserve(s.size());
  for (float v : s) pcm.samples.push_back(int16_t(std::lround(std::clamp(v * gain, -1.f, 1.f) * 32767.f)));
  return pcm;
}

}  // namespace

namespace {

constexpr int kSineSize = 4096;  // a power of two, so the index wraps with a mask

std::vector<float> makeSineTable() {
  // The extra last entry lets sine() read i + 1 without wrapping.
  std::vector<float> t(kSineSize + 1);
  for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = float(std::sin(2 * 3.14159265358979 * i / kSineSize));
  return t;
}

const std::vector<float> kSineTable = makeSineTable();

}  // namespace

float sine(double turns) {
  const double x = turns * kSineSize;
  int64_t whole = int64_t(x);  // truncation is one instruction; floor is a library call here
  // Truncation rounds negatives up, so they step down once: x = -0.5 gives whole = -1 and f = 0.5,
  // and the mask turns -1 into index 4095.
  if (double(whole) > x) --whole;
  const size_t i = size_t(whole & (kSineSize - 1));
  const float f = float(x - double(whole));
  return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}

int sampleCount(float seconds) { return std::max(0, int(std::lround(seconds * kRate))); }

Signal silence(float seconds) { return Signal(size_t(sampleCount(seconds)), 0.f); }

float Oscillator::next(float hz) {
  // The sample uses the phase before the step, so the first one sits at the starting phase.
  const float p = phase_;
  phase_ += hz / kRate;
  while (phase_ >= 1) phase_ -= 1;
  while (phase_ < 0) phase_ += 1;
  switch (wave_) {
    case Wave::Sine: return sine(p);
    case Wave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
    case Wave::Square: return p < 0.5f ? 1.f : -1.f;
    case Wave::Saw: return 2 * p - 1;
  }
  return 0;
}

float pluck(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // `decay` is the time to fall to 1/e, about 37%. An attack of 0 is never divided by, because
  // that branch is then not reached.
  return std::exp(-(t - attack) / decay);
}

float swell(float t, float length, float rise, float fall) {
  if (t < 0 || t > length) return 0;
  if (t < rise) return t / rise;
  if (t > length - fall) return (length - t) / fall;
  return 1;
}

float Noise::next() {
  state_ = state_ * 1664525u + 1013904223u;
  return float(int32_t(state_)) / 2147483648.f;
}

Filter::Out Filter::next(float in, float hz) {
  // Chamberlin form, run twice per sample so that high cut-offs stay stable.
  const float f = 2 * std::sin(3.14159265f * std::min(hz, kRate / 6) / (2 * kRate));
  float high = 0;
  for (int i = 0; i < 2; ++i) {
    // `high` uses the previous pass's low and band; the update order is part of the filter.
    high = in - low_ - damping_ * band_;
    band_ += f * high;
    low_ += f * band_;
  }
  return {low_, band_, high};
}

void mixInto(Signal& dst, const Signal& src, int at, float gain, bool wrap) {
  const int n = int(dst.size());
  if (n == 0) return;
  int j = at;
  // The second modulo handles negative starts: -3 with n = 10 becomes 7.
  if (wrap) j = ((j % n) + n) % n;
  for (size_t i = 0; i < src.size(); ++i, ++j) {
    if (wrap && j == n) j = 0;
    if (j < 0 || j >= n) continue;
    dst[size_t(j)] += src[i] * gain;
  }
}

eng::Pcm finish(Signal s, float peak) {
  highPass(s);
  // The mean goes before the fades; subtracting it afterwards would lift the silenced ends off
  // zero.
  removeMean(s);
  // 2 ms in, 8 ms out: no click at either end even if the sound starts or stops abruptly.
  const int in = std::min(int(s.size()) / 2, sampleCount(0.002f)), out = std::min(int(s.size()) / 2, sampleCount(0.008f));
  for (int i = 0; i < in; ++i) s[size_t(i)] *= float(i) / float(in);
  for (int i = 0; i < out; ++i) s[s.size() - 1 - size_t(i)] *= float(i) / float(out);
  return toPcm(s, peak);
}

eng::Pcm finishLoop(Signal s, float peak) {
  // No high-pass here: it starts from zero state, so its settling would mark the loop point.
  removeMean(s);
  return toPcm(s, peak);
}

}  // namespace content::dsp
