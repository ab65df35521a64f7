/*
 * Keeps a fixed set of channels and mixes them in blocks: the playing ones are added into a 32-bit
 * sum, which is clamped to 16 bits at the end. Starting a sound fills a channel with its clip, a
 * fresh reader and an integer volume; mix then moves the readers on.
 */
#include "engine/channel_mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

int ChannelMixer::toVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * kFullVolume)); }

ChannelMixer::Channel ChannelMixer::start(std::shared_ptr<const PackedPcm> pcm, float volume) {
  Channel c{std::move(pcm), {}, toVolume(volume), true};
  // Built from c.pcm because the parameter has already been moved from.
  c.reader = PackedPcm::Reader(*c.pcm);
  return c;
}

bool ChannelMixer::playOneShot(std::shared_ptr<const PackedPcm> pcm, float volume) {
  if (!pcm || pcm->empty()) return false;
  for (int i = 1; i < kChannels; ++i) {
    Channel& c = channels_[size_t(i)];
    if (c.playing) continue;
    c = start(std::move(pcm), volume);
    return true;
  }
  return false;
}

void ChannelMixer::playLoop(std::shared_ptr<const PackedPcm> pcm, float volume) {
  Channel& loop = channels_[0];
  if (!pcm || pcm->empty()) {
    loop = {};
    return;
  }
  loop = start(std::move(pcm), volume);
}

void ChannelMixer::stopLoop() { channels_[0] = {}; }

void ChannelMixer::setLoopVolume(float volume) { channels_[0].volume = toVolume(volume); }

int ChannelMixer::playing() const {
  return int(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; }));
}

void ChannelMixer::mixChannel(Channel& c, bool loops, int32_t* sum, int count) {
  for (int done = 0; done < count && c.playing;) {
    const int run = int(c.reader.read(read_.data(), size_t(count - done)));
    // At volume 64 a sample of 1000 adds 1000 * 64 / 128 = 500. The product stays within 32768 *
    // 128, well inside 32 bits.
    for (int i = 0; i < run; ++i) sum[done + i] += int32_t(read_[size_t(i)]) * c.volume / kFullVolume;
    done += run;
    // A clip may end before the block does: the loop then goes round and fills the rest from its
    // start, while a one-shot stops and adds nothing more.
    if (!c.reader.atEnd()) continue;
    c.reader.rewind();
    c.playing = loops;
  }
}

void ChannelMixer::mix(int16_t* out, int count) {
  while (count > 0) {
    // A request longer than the buffers is done in parts: 2500 samples become 1024, 1024 and 452.
    const int part = std::min(count, int(sum_.size()));
    std::fill_n(sum_.begin(), part, 0);
    for (int i = 0; i < kChannels; ++i) {
      Channel& c = channels_[size_t(i)];
      if (c.playing) mixChannel(c, i == 0, sum_.data(), part);  // a silent one still runs its course
    }
    for (int i = 0; i < part; ++i) out[i] = int16_t(std::clamp(sum_[size_t(i)], -32768, 32767));
    out += part;
    count -= part;
  }
}

}  // namespace eng
