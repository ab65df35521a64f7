#include "content/menu_music.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/dsp.h"

namespace content {
namespace {

using namespace dsp;

constexpr float kBeat = kMenuMusicSeconds / 32;  // 0.6 s: 100 beats a minute, 8 bars of 4

struct Note {
  float beat, midi, beats;
};

// C major, one phrase that ends on D so the loop leans back into its first E.
constexpr Note kMelody[] = {
    {0, 76, 1},    {1, 79, 0.5f},  {1.5f, 81, 0.5f}, {2, 79, 1},      {3, 76, 1},        // C
    {4, 72, 1},    {5, 74, 0.5f},  {5.5f, 76, 0.5f}, {6, 69, 2},                          // Am
    {8, 77, 1},    {9, 81, 0.5f},  {9.5f, 84, 0.5f}, {10, 81, 1},     {11, 79, 1},       // F
    {12, 74, 1.5f}, {13.5f, 76, 0.5f}, {14, 74, 1},  {15, 71, 1},                         // G
    {16, 76, 1},   {17, 79, 0.5f}, {17.5f, 84, 0.5f}, {18, 83, 1},    {19, 79, 1},       // C
    {20, 76, 1},   {21, 79, 0.5f}, {21.5f, 81, 0.5f}, {22, 83, 2},                        // Em
    {24, 81, 1},   {25, 79, 0.5f}, {25.5f, 77, 0.5f}, {26, 76, 1},    {27, 72, 1},       // F
    {28, 74, 2},   {30, 67, 0.5f}, {30.5f, 71, 0.5f}, {31, 74, 1},                        // G
};

struct Chord {
  float bass;
  float tones[3];
};

constexpr Chord kChords[8] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
};

float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// A soft electric-piano bell: a sine whose brightness (FM depth) fades faster than its volume.
Signal bell(float hz, float seconds) {
  Signal s = silence(seconds + 1.4f);
  double carrier = 0, modulator = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    const float depth = 1.4f * std::exp(-t / 0.35f);
    const float release = t < seconds ? 1.f : std::exp(-(t - seconds) / 0.3f);
    s[i] = sine(carrier + depth / kTwoPi * sine(modulator)) * pluck(t, 0.006f, 0.9f) * release;
    carrier += hz / kRate;
    modulator += 2 * hz / kRate;
    if (carrier >= 1) carrier -= 1;
    if (modulator >= 1) modulator -= 1;
  }
  return s;
}

// Pad: three slightly detuned triangles, darkened, swelling in and out over the bar.
Signal pad(float hz, float seconds) {
  Signal s = silence(seconds);
  Oscillator a(Oscillator::Wave::Triangle), b(Oscillator::Wave::Triangle, 0.33f), c(Oscillator::Wave::Triangle, 0.66f);
  float smooth = 0;
  const float k = 1 - std::exp(-kTwoPi * 900.f / kRate);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    const float v = a.next(hz) + b.next(hz * 1.0035f) + c.next(hz * 0.9965f);
    smooth += k * (v - smooth);
    s[i] = smooth * swell(t, seconds, 0.7f, 1.0f) / 3;
  }
  return s;
}

// Round bass: a sine with a little of its octave, plucked.
Signal bass(float hz) {
  Signal s = silence(1.3f);
  Oscillator a(Oscillator::Wave::Sine), b(Oscillator::Wave::Triangle);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    s[i] = (a.next(hz) + 0.2f * b.next(hz * 2)) * pluck(t, 0.008f, 0.45f) * swell(t, 1.3f, 0.001f, 0.2f);
  }
  return s;
}

// Music box: a high sine with a faint twelfth, quick to fade.
Signal chime(float hz) {
  Signal s = silence(0.9f);
  Oscillator a(Oscillator::Wave::Sine), b(Oscillator::Wave::Sine);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    s[i] = (a.next(hz) + 0.25f * b.next(hz * 3)) * pluck(t, 0.002f, 0.22f) * swell(t, 0.9f, 0.001f, 0.2f);
  }
  return s;
}

Signal shaker(uint32_t seed) {
  Signal s = silence(0.08f);
  Noise noise(seed);
  Filter filter(0.8f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    s[i] = filter.next(noise.next(), 7000).high * pluck(t, 0.004f, 0.02f);
  }
  return s;
}

int at(float beat) { return sampleCount(beat * kBeat); }

// Adds a feedback echo that runs around the loop, so echoes of the last notes land at the start. Works in
// place with a ring of one delay's length: the music is the largest buffer made, so no second copy of it.
// The first lap only settles the ring; the second writes signal + wetGain * echo.
void addCircularEcho(Signal& signal, float delaySeconds, float feedback, float wetGain) {
  const size_t n = signal.size(), d = size_t(sampleCount(delaySeconds)) % std::max<size_t>(n, 1);
  if (d == 0) return;
  Signal ring(d, 0.f);  // dry + echo of the last d samples, indexed by the running sample count
  for (size_t t = 0; t < 2 * n; ++t) {
    const size_t i = t % n;
    float& slot = ring[t % d];
    const float echo = feedback * slot, dry = signal[i];
    slot = dry + echo;
    if (t >= n) signal[i] = dry + wetGain * echo;
  }
}

}  // namespace

eng::Pcm synthMenuMusic() {
  Signal mix = silence(kMenuMusicSeconds);
  // The melody goes in first and alone: the echo repeats it and nothing else.
  for (const Note& note : kMelody) mixInto(mix, bell(midiHz(note.midi), note.beats * kBeat), at(note.beat), 0.34f, true);
  addCircularEcho(mix, 0.75f * kBeat, 0.32f, 0.55f);
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = kChords[bar];
    const float start = float(bar * 4);
    // The pad rings half a beat into the next bar, so the chords overlap instead of gapping.
    for (float tone : chord.tones) mixInto(mix, pad(midiHz(tone), 4.5f * kBeat), at(start), 0.11f, true);
    mixInto(mix, bass(midiHz(chord.bass)), at(start), 0.42f, true);
    mixInto(mix, bass(midiHz(chord.bass)), at(start + 2), 0.32f, true);
    mixInto(mix, bass(midiHz(chord.bass + 7)), at(start + 3.5f), 0.22f, true);
    for (int step = 0; step < 4; ++step)
      mixInto(mix, chime(midiHz(chord.tones[(step + bar) % 3] + 24)), at(start + float(step) + 0.5f), 0.07f, true);
    for (int eighth = 0; eighth < 8; ++eighth)
      mixInto(mix, shaker(uint32_t(bar * 8 + eighth)), at(start + 0.5f * float(eighth)), eighth % 2 ? 0.05f : 0.025f, true);
  }
  return finishLoop(std::move(mix));
}

}  // namespace content
