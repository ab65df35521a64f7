// The channel mixer on its own: what reaches the sound card for one-shots, the loop, volumes and clipping.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/channel_mixer.h"

using eng::ChannelMixer;
using eng::PackedPcm;
using eng::Pcm;

namespace {

std::shared_ptr<const PackedPcm> clip(std::vector<int16_t> samples) {
  Pcm pcm;
  pcm.samples = std::move(samples);
  return std::make_shared<const PackedPcm>(pcm);
}

std::vector<int16_t> mixed(ChannelMixer& mixer, int count) {
  std::vector<int16_t> out(size_t(count), int16_t(12345));  // what the card held before: overwritten
  mixer.mix(out.data(), count);
  return out;
}

TEST(ChannelMixer, OneShotPlaysOnceThenFreesItsChannel) {
  ChannelMixer mixer;
  EXPECT_EQ(mixed(mixer, 3), (std::vector<int16_t>{0, 0, 0}));  // nothing playing: silence
  ASSERT_TRUE(mixer.playOneShot(clip({100, -200, 300}), 1.f));
  EXPECT_EQ(mixer.playing(), 1);
  EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{100, -200}));
  EXPECT_EQ(mixed(mixer, 3), (std::vector<int16_t>{300, 0, 0}));
  EXPECT_EQ(mixer.playing(), 0);
  EXPECT_FALSE(mixer.playOneShot(clip({}), 1.f));  // an empty clip takes no channel
  EXPECT_FALSE(mixer.playOneShot(nullptr, 1.f));
  EXPECT_EQ(mixer.playing(), 0);
}

// Volumes scale each channel (0 .. 1 in 128 steps, out-of-range clamped), the channels add up, and the sum
// is clipped to 16 bits rather than wrapping round.
TEST(ChannelMixer, VolumesScaleChannelsAndTheSumIsClipped) {
  struct Case {
    int16_t a;
    float volumeA;
    int16_t b;
    float volumeB;
    int16_t expected;
  };
  const Case cases[] = {
      {1000, 1.f, 0, 1.f, 1000},         {1000, 0.5f, 0, 1.f, 500},
      {1000, 0.f, 0, 1.f, 0},            {1000, 2.f, 0, 1.f, 1000},
      {1000, -1.f, 0, 1.f, 0},           {1000, 1.f, -400, 1.f, 600},
      {30000, 1.f, 30000, 1.f, 32767},   {-30000, 1.f, -30000, 1.f, -32768},
      {30000, 0.5f, 30000, 0.5f, 30000},
  };
  for (const Case& c : cases) {
    ChannelMixer mixer;
    mixer.playOneShot(clip({c.a, c.a}), c.volumeA);
    mixer.playOneShot(clip({c.b, c.b}), c.volumeB);
    EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{c.expected, c.expected}))
        << c.a << " at " << c.volumeA << " with " << c.b << " at " << c.volumeB;
  }
}

TEST(ChannelMixer, TheLoopWrapsRoundUntilStoppedOrReplaced) {
  ChannelMixer mixer;
  mixer.playLoop(clip({1, 2, 3}), 1.f);
  EXPECT_EQ(mixed(mixer, 7), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
  mixer.setLoopVolume(0.f);  // silent, but it goes on where it is, so that turning it up resumes it there
  EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(mixer.playing(), 1);
  mixer.setLoopVolume(1.f);
  EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{1, 2}));
  mixer.playLoop(clip({7, 8}), 1.f);  // another loop starts from its beginning
  EXPECT_EQ(mixed(mixer, 3), (std::vector<int16_t>{7, 8, 7}));
  mixer.playOneShot(clip({100}), 1.f);  // one-shots sound over it
  EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{108, 7}));
  mixer.stopLoop();
  EXPECT_EQ(mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(mixer.playing(), 0);
}

// Fifteen one-shots at once: the next is dropped until one has ended; the loop keeps its own channel.
TEST(ChannelMixer, OneShotsBeyondTheFreeChannelsAreDropped) {
  ChannelMixer mixer;
  mixer.playLoop(clip({1}), 1.f);
  for (int i = 1; i < ChannelMixer::kChannels; ++i)
    ASSERT_TRUE(mixer.playOneShot(clip(std::vector<int16_t>(size_t(i), 10)), 1.f)) << i;
  EXPECT_FALSE(mixer.playOneShot(clip({5000}), 1.f));
  EXPECT_EQ(mixed(mixer, 1)[0], 1 + 10 * (ChannelMixer::kChannels - 1));
  EXPECT_EQ(mixer.playing(), ChannelMixer::kChannels - 1);  // the one-sample one-shot has ended
  EXPECT_TRUE(mixer.playOneShot(clip({5000}), 1.f));
  EXPECT_FALSE(mixer.playOneShot(clip({5000}), 1.f));
}

// A long request is mixed in parts; a clip let go by its owner while it plays sounds to its end.
TEST(ChannelMixer, LongMixesAndClipsLetGoByTheirOwnerPlayWhole) {
  std::vector<int16_t> ramp(5000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i);
  ChannelMixer mixer;
  {
    std::shared_ptr<const PackedPcm> owned = clip(ramp);
    mixer.playOneShot(owned, 1.f);
  }
  std::vector<int16_t> expected = ramp;
  expected.resize(6000, 0);
  EXPECT_EQ(mixed(mixer, 6000), expected);
}

}  // namespace
