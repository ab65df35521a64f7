// Packed sounds play back sample for sample, however they are read, and a tune packs to well under its size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/packed_pcm.h"

namespace {

using eng::PackedPcm;
using eng::Pcm;

Pcm sound(size_t n, const std::function<int(size_t i)>& sample) {
  Pcm pcm;
  for (size_t i = 0; i < n; ++i) pcm.samples.push_back(int16_t(sample(i)));
  return pcm;
}

int tone(size_t i) { return int(9000 * std::sin(double(i) * 0.0627) + 3000 * std::sin(double(i) * 0.31)); }
int noise(size_t i) { return int((i * 2654435761u) >> 7 & 0xFFFF) - 32768; }

struct Case {
  std::string name;
  Pcm pcm;
};

std::vector<Case> cases() {
  return {
      {"nothing", {}},
      {"one sample", sound(1, [](size_t) { return -32768; })},
      {"silence", sound(5000, [](size_t) { return 0; })},
      {"a tone", sound(20000, tone)},
      {"full-scale noise", sound(9000, noise)},
      // The largest misses a prediction can make: from one end of the range to the other every sample.
      {"edge to edge", sound(4100, [](size_t i) { return i % 2 ? 32767 : -32768; })},
      {"a click in silence", sound(8192, [](size_t i) { return i == 3000 ? 30000 : i == 3001 ? -29000 : 0; })},
      {"a block and one more", sound(4097, tone)},
      {"noise after a tone", sound(12288, [](size_t i) { return i < 4096 ? tone(i) : noise(i); })},
  };
}

TEST(PackedPcm, EverySoundComesBackAsItWas) {
  for (const Case& c : cases()) {
    const PackedPcm packed(c.pcm);
    EXPECT_EQ(packed.size(), c.pcm.samples.size()) << c.name;
    EXPECT_EQ(packed.unpack().samples, c.pcm.samples) << c.name;
  }
}

// The audio thread reads whatever the sound card asks for at a time, and starts a loop over.
TEST(PackedPcm, ReadInPiecesOfAnySizeAndAgainAfterRewinding) {
  for (const Case& c : cases()) {
    const PackedPcm packed(c.pcm);
    PackedPcm::Reader reader(packed);
    for (int lap = 0; lap < 2; ++lap) {
      std::vector<int16_t> got;
      int16_t piece[1031];
      for (size_t ask = 1; !reader.atEnd(); ask = ask * 3 % 1031 + 1) {
        const size_t n = reader.read(piece, ask);
        ASSERT_TRUE(n == ask || reader.atEnd()) << c.name;
        got.insert(got.end(), piece, piece + n);
      }
      EXPECT_EQ(got, c.pcm.samples) << c.name << ", lap " << lap;
      EXPECT_EQ(reader.read(piece, 10), 0u) << c.name;
      reader.rewind();
    }
  }
}

TEST(PackedPcm, ATuneTakesWellUnderItsSizeAndNoiseLittleMore) {
  const Pcm tune = sound(44100, tone), hiss = sound(44100, noise);
  EXPECT_LT(PackedPcm(tune).packedBytes(), tune.samples.size() * 2 * 3 / 4);
  EXPECT_LE(PackedPcm(hiss).packedBytes(), hiss.samples.size() * 2 + 64);
}

}  // namespace
