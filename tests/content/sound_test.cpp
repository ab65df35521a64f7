// The synthesized clips and the menu loop: audible but never clipping, centred on zero, silent at
// the ends of a one-shot, seamless at the loop point, and the same on every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "content/sound_synth.h"
#include "engine/packed_pcm.h"

namespace {

constexpr double kFull = 32768.0;

struct Level {
  double peak = 0, mean = 0, rms = 0;
};

Level measure(const std::vector<int16_t>& s, size_t from = 0, size_t to = size_t(-1)) {
  Level l;
  to = std::min(to, s.size());
  if (from >= to) return l;
  double sum = 0, squares = 0;
  for (size_t i = from; i < to; ++i) {
    const double v = s[i] / kFull;
    l.peak = std::max(l.peak, std::fabs(v));
    sum += v;
    squares += v * v;
  }
  l.mean = sum / double(to - from);
  l.rms = std::sqrt(squares / double(to - from));
  return l;
}

struct Clip {
  std::string name;
  int index;
  std::function<eng::Pcm()> synth;
  float minSeconds, maxSeconds;
};

class SoundClips : public ::testing::TestWithParam<Clip> {};

TEST_P(SoundClips, AudibleCleanAndRepeatable) {
  const Clip& clip = GetParam();
  const eng::Pcm pcm = clip.synth();
  ASSERT_FALSE(pcm.samples.empty());
  EXPECT_GE(pcm.seconds(), clip.minSeconds);
  EXPECT_LE(pcm.seconds(), clip.maxSeconds);
  const Level all = measure(pcm.samples);
  EXPECT_LT(all.peak, 0.8);
  EXPECT_GT(all.peak, 0.3);
  EXPECT_LT(std::fabs(all.mean), 0.002);
  EXPECT_GT(all.rms, 0.02);
  // Starts and ends in silence, so no click when it is cut in or finishes.
  EXPECT_LT(std::abs(pcm.samples.front()), 300);
  EXPECT_LT(std::abs(pcm.samples.back()), 300);
  EXPECT_EQ(clip.synth().samples, pcm.samples);
  EXPECT_EQ(content::synthSoundClip(clip.index).samples, pcm.samples);
}

INSTANTIATE_TEST_SUITE_P(
    All, SoundClips,
    ::testing::Values(Clip{"Click", 0, content::synthClick, 0.02f, 0.2f},
                      Clip{"JewelCrash", 1, content::synthJewelCrash, 0.15f, 1.f},
                      Clip{"LockCrash", 2, content::synthLockCrash, 0.15f, 1.f},
                      Clip{"IceCrash", 3, content::synthIceCrash, 0.15f, 1.f},
                      Clip{"Win", 4, content::synthWin, 0.8f, 3.f}, Clip{"Lose", 5, content::synthLose, 0.8f, 3.f},
                      Clip{"StarIn", 6, content::synthStarIn, 0.4f, 2.f}, Clip{"Fire", 7, content::synthFire, 0.2f, 1.5f},
                      Clip{"Gun", 8, content::synthGun, 0.1f, 1.f}, Clip{"Boom", 9, content::synthBoom, 0.4f, 2.f}),
    [](const auto& info) { return info.param.name; });

TEST(SoundClipTable, OtherIndicesGiveNothingToPlay) {
  for (int index : {-1, 10, 99}) EXPECT_TRUE(content::synthSoundClip(index).samples.empty()) << index;
}

class MenuMusic : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { music_ = content::synthMenuMusic(); }
  static inline eng::Pcm music_;
};

TEST_F(MenuMusic, IsAGentleLoopOfTheAnnouncedLength) {
  const auto& s = music_.samples;
  EXPECT_NEAR(music_.seconds(), content::kMenuMusicSeconds, 1.0 / eng::Pcm::kRate);
  EXPECT_GE(music_.seconds(), 16);
  EXPECT_LE(music_.seconds(), 24);
  const Level all = measure(s);
  EXPECT_LT(all.peak, 0.8);
  EXPECT_LT(std::fabs(all.mean), 0.002);
  // Never a silent stretch: each second of the tune carries sound.
  for (size_t from = 0; from + eng::Pcm::kRate <= s.size(); from += eng::Pcm::kRate)
    EXPECT_GT(measure(s, from, from + eng::Pcm::kRate).rms, 0.03) << "second " << from / eng::Pcm::kRate;
}

TEST_F(MenuMusic, JoinsSmoothlyAtTheLoopPoint) {
  const auto& s = music_.samples;
  ASSERT_GT(s.size(), 1000u);
  std::vector<int> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
  const int typicalLargeStep = steps[steps.size() * 99 / 100];
  // The jump from the last sample back to the first is no bigger than an ordinary step.
  EXPECT_LE(std::abs(s.front() - s.back()), typicalLargeStep);
  // And the sound carries on at the same loudness across the seam.
  const size_t tenth = eng::Pcm::kRate / 10;
  const double before = measure(s, s.size() - tenth).rms, after = measure(s, 0, tenth).rms;
  EXPECT_NEAR(before / after, 1.0, 0.6);
}

TEST_F(MenuMusic, IsTheSameOnEveryCall) { EXPECT_EQ(content::synthMenuMusic().samples, music_.samples); }

// The game keeps its sounds packed: what plays is, sample for sample, what was made.
TEST_F(MenuMusic, PacksWithoutLossAsDoTheClips) {
  EXPECT_EQ(eng::PackedPcm(music_).unpack().samples, music_.samples);
  for (int i = 0; i < content::kSoundClipCount; ++i) {
    const eng::Pcm clip = content::synthSoundClip(i);
    EXPECT_EQ(eng::PackedPcm(clip).unpack().samples, clip.samples) << "clip " << i;
  }
}

}  // namespace
