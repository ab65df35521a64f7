/*
 * Builds each clip by layering oscillators and filtered noise, shaped by envelopes, into a buffer
 * of fixed length that starts silent. The three add helpers mix into that buffer from a start time
 * onward, so layers can overlap freely. Loops that assign samples instead of adding must therefore
 * run before a helper touches the same samples. Each clip function passes its buffer through
 * finish() last. Noise seeds are fixed numbers or sample indices, so a clip comes out the same
 * each time.
 */
#include "content/sound_synth.h"

#include <cmath>

#include "content/dsp.h"

namespace content {
namespace {

using namespace dsp;
using Wave = Oscillator::Wave;

// Equal temperament around note 69 = 440 Hz: twelve steps double the pitch, so note 81 gives 880
// Hz and note 57 gives 220 Hz.
float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Exponential glide from a to b over `time` seconds, then holding b.
float glide(float t, float a, float b, float time) { return a * std::pow(b / a, std::min(t / time, 1.f)); }

// Struck metal or glass: a few partials at fixed ratios, the higher ones dying faster.
void addBell(Signal& s, float at, float hz, float gain, float decay, const std::vector<float>& ratios) {
  // A start past the end of the buffer adds nothing, because the sample loop's condition fails at
  // once.
  const int start = sampleCount(at);
  for (size_t k = 0; k < ratios.size(); ++k) {
    Oscillator osc(Wave::Sine, 0.17f * float(k));
    // With decay 0.16 and gain 0.6, the first three partials get decays of 0.16, 0.089 and 0.062 s
    // and gains of 0.6, 0.3 and 0.2.
    const float partialDecay = decay / (1 + 0.8f * float(k));
    const float partialGain = gain / (1 + float(k));
    for (size_t i = size_t(start); i < s.size(); ++i) {
      const float t = float(i - size_t(start)) / kRate;
      // Ends a partial after eight of its own decay times, so short strikes stay cheap in a long
      // clip: a decay of 0.035 s stops after 0.28 s.
      if (t > partialDecay * 8) break;
      s[i] += osc.next(hz * ratios[k]) * pluck(t, 0.002f, partialDecay) * partialGain;
    }
  }
}

// Noise through a band-pass, with its own envelope.
void addNoiseBurst(Signal& s, float at, float hz, float q, float gain, float decay, uint32_t seed) {
  Noise noise(seed);
  Filter filter(q);
  const int start = sampleCount(at);
  for (size_t i = size_t(start); i < s.size(); ++i) {
    const float t = float(i - size_t(start)) / kRate;
    if (t > decay * 10) break;
    // One noise stream feeds one filter across the whole burst; the filter keeps state between
    // samples, so both must live outside the loop.
    s[i] += filter.next(noise.next(), hz).band * pluck(t, 0.001f, decay) * gain;
  }
}

// A soft tone (sine with a little octave and fifth above) with a pluck envelope.
void addTone(Signal& s, float at, float hz, float gain, float decay) {
  Oscillator a(Wave::Sine), b(Wave::Sine), c(Wave::Triangle);
  const int start = sampleCount(at);
  for (size_t i = size_t(start); i < s.size(); ++i) {
    const float t = float(i - size_t(start)) / kRate;
    if (t > decay * 9) break;
    // Three separate oscillators, because each one carries its own phase and is stepped once per
    // sample at its own frequency.
    const float v = a.next(hz) + 0.3f * b.next(hz * 2) + 0.15f * c.next(hz * 3);
    s[i] += v * pluck(t, 0.004f, decay) * gain;
  }
}

}  // namespace

eng::Pcm synthClick() {
  Signal s = silence(0.07f);
  Oscillator osc(Wave::Sine);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    // The pitch falls by equal ratios, not equal steps: 2000 Hz at the start, about 1483 Hz after
    // 10 ms, 1100 Hz from 20 ms on. This line assigns, so the noise burst has to come after the
    // loop or it would be wiped out.
    s[i] = osc.next(glide(t, 2000, 1100, 0.02f)) * pluck(t, 0.001f, 0.012f);
  }
  addNoiseBurst(s, 0, 5000, 1.5f, 0.4f, 0.003f, 11);
  return finish(s, 0.6f);
}

eng::Pcm synthJewelCrash() {
  Signal s = silence(0.5f);
  const std::vector<float> glass{1, 2.76f, 5.4f};
  addBell(s, 0, midiHz(91), 0.6f, 0.16f, glass);      // G6
  addBell(s, 0.03f, midiHz(96), 0.5f, 0.12f, glass);  // C7
  addNoiseBurst(s, 0, 6500, 2, 0.5f, 0.04f, 21);
  Oscillator pop(Wave::Sine);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    // Adds, since the bells and the burst are already in the buffer.
    s[i] += pop.next(glide(t, 420, 180, 0.05f)) * pluck(t, 0.001f, 0.03f) * 0.5f;
  }
  return finish(s);
}

eng::Pcm synthLockCrash() {
  Signal s = silence(0.55f);
  const std::vector<float> metal{1, 2.69f, 4.26f, 6.31f, 8.1f};
  // The ratios are not whole multiples, which gives a clank rather than a note. The top partial
  // lies at 420 * 8.1 = 3402 Hz.
  addBell(s, 0, 420, 0.7f, 0.22f, metal);
  addNoiseBurst(s, 0, 2600, 1.2f, 0.7f, 0.03f, 31);
  // The chain rattling loose after the snap.
  addBell(s, 0.09f, 1250, 0.25f, 0.05f, metal);
  addBell(s, 0.16f, 1480, 0.18f, 0.04f, metal);
  addBell(s, 0.22f, 1120, 0.12f, 0.04f, metal);
  return finish(s);
}

eng::Pcm synthIceCrash() {
  Signal s = silence(0.6f);
  Noise noise(41);
  Filter filter(0.8f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    s[i] = filter.next(noise.next(), 5000).high * pluck(t, 0.002f, 0.08f) * 0.6f;
  }
  Noise scatter(43);
  for (int k = 0; k < 16; ++k) {
    // Sixteen strikes about 19 ms apart, each nudged by noise so that they don't tick evenly. The
    // two draws from scatter per strike must keep their order, or the whole pattern changes.
    const float at = 0.3f * float(k) / 16.f + 0.01f * scatter.next();
    const float hz = 2600 + 3200 * (0.5f + 0.5f * scatter.next());
    // The nudge can push the first strike before zero, and a negative start count would turn huge
    // in the cast to size_t and drop the bell. Gain falls from 0.35 to 0.0875 over the sixteen
    // strikes.
    addBell(s, std::max(0.f, at), hz, 0.35f * (1 - float(k) / 20.f), 0.035f, {1, 2.3f});
  }
  return finish(s);
}

eng::Pcm synthWin() {
  Signal s = silence(1.9f);
  const float arpeggio[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
  // Notes start at 0, 0.1, 0.2, 0.3 and 0.4 s; the chord follows at 0.55 s, with C4 as its bass.
  for (int i = 0; i < 5; ++i) addTone(s, 0.1f * float(i), midiHz(arpeggio[i]), 0.5f, 0.2f);
  for (float note : {72.f, 76.f, 79.f, 84.f}) addTone(s, 0.55f, midiHz(note), 0.35f, 0.45f);
  addTone(s, 0.55f, midiHz(60), 0.4f, 0.5f);
  Noise sparkle(51);
  for (int k = 0; k < 10; ++k) addBell(s, 0.55f + 0.08f * float(k), 3000 + 2500 * (0.5f + 0.5f * sparkle.next()), 0.08f, 0.05f, {1, 2.4f});
  return finish(s);
}

eng::Pcm synthLose() {
  Signal s = silence(1.7f);
  const float notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4, a slow slide down
  const float starts[] = {0, 0.3f, 0.6f, 0.9f}, lengths[] = {0.28f, 0.28f, 0.28f, 0.75f};
  Oscillator saw(Wave::Saw), vibrato(Wave::Sine);
  Filter filter(1.2f);
  for (int n = 0; n < 4; ++n) {
    // There is no bounds check on the write below, so start plus length must fit the clip: the
    // last note ends at 0.9 + 0.75 = 1.65 s of 1.7 s.
    const int start = sampleCount(starts[n]);
    for (int i = 0; i < sampleCount(lengths[n]); ++i) {
      const float t = float(i) / kRate;
      // Only the last note wavers, and the depth grows over its first third of a second so that it
      // begins steady.
      const float wobble = n == 3 ? 1 + 0.012f * vibrato.next(5.5f) * std::min(t * 3, 1.f) : 1.f;
      const float env = swell(t, lengths[n], 0.03f, n == 3 ? 0.5f : 0.08f);
      // Each note starts bright and dulls: the cutoff falls from 1750 Hz towards 350 Hz.
      const float cutoff = 1400 * std::exp(-t * 2.5f) + 350;
      s[size_t(start + i)] += filter.next(saw.next(midiHz(notes[n]) * wobble), cutoff).low * env * 0.6f;
    }
  }
  return finish(s);
}

eng::Pcm synthStarIn() {
  Signal s = silence(1.1f);
  Oscillator sweep(Wave::Sine), shimmer(Wave::Sine);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    const float hz = glide(t, 600, 2400, 0.5f) * (1 + 0.01f * shimmer.next(7));
    s[i] = sweep.next(hz) * swell(t, 0.7f, 0.05f, 0.4f) * 0.25f;
  }
  const float steps[] = {84, 86, 88, 91, 93, 96, 98, 100};  // a pentatonic climb from C6
  for (int k = 0; k < 8; ++k) addBell(s, 0.05f + 0.065f * float(k), midiHz(steps[k]), 0.3f, 0.18f, {1, 2.0f, 3.01f});
  return finish(s);
}

eng::Pcm synthFire() {
  Signal s = silence(0.65f);
  Noise noise(61), crackle(67);
  Filter sweep(1.5f), rumble(0.7f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    const float env = swell(t, 0.65f, 0.06f, 0.45f);
    const float n = noise.next();
    // Adds rather than assigns, because crackles set off by earlier samples have already been
    // mixed in ahead of i. Both filters get the same noise sample, so noise must be stepped just
    // once per pass.
    s[i] += sweep.next(n, glide(t, 500, 3200, 0.35f)).band * env * 0.9f + rumble.next(n, 220).low * env * 0.6f;
    // Sparse crackles riding on the whoosh.
    if (crackle.next() > 0.9985f) addNoiseBurst(s, t, 3500, 2, 0.5f, 0.004f, uint32_t(i));
  }
  return finish(s);
}

eng::Pcm synthGun() {
  Signal s = silence(0.35f);
  Oscillator square(Wave::Square), sub(Wave::Sine);
  Filter filter(2.f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    const float hz = glide(t, 1700, 170, 0.25f);
    const float env = pluck(t, 0.002f, 0.09f);
    // The cutoff follows the pitch at three times its value, from 5100 down to 510 Hz, so the
    // square wave keeps a similar tone as it falls.
    s[i] = filter.next(square.next(hz), hz * 3).low * env * 0.5f + sub.next(hz * 0.5f) * env * 0.4f;
  }
  return finish(s);
}

eng::Pcm synthBoom() {
  Signal s = silence(1.2f);
  Oscillator thump(Wave::Sine);
  Noise noise(71);
  Filter body(0.7f), crack(0.9f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = float(i) / kRate;
    const float n = noise.next();
    // Three layers with their own decays: a pitch drop for the thump, noise whose cutoff closes
    // from 1400 to 140 Hz for the body, and a very short high-passed crack at the front.
    s[i] = thump.next(glide(t, 110, 36, 0.35f)) * pluck(t, 0.003f, 0.28f) * 0.9f +
           body.next(n, glide(t, 1400, 140, 0.5f)).low * pluck(t, 0.004f, 0.35f) * 0.8f +
           crack.next(n, 3000).high * pluck(t, 0.0005f, 0.02f) * 0.4f;
  }
  return finish(s, 0.75f);
}

// Each call synthesizes the clip again, as nothing is kept here. A new case needs kSoundClipCount
// raised with it.
eng::Pcm synthSoundClip(int index) {
  switch (index) {
    case 0: return synthClick();
    case 1: return synthJewelCrash();
    case 2: return synthLockCrash();
    case 3: return synthIceCrash();
    case 4: return synthWin();
    case 5: return synthLose();
    case 6: return synthStarIn();
    case 7: return synthFire();
    case 8: return synthGun();
    case 9: return synthBoom();
    default: return {};
  }
}

}  // namespace content
