#include "engine/channel_mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

int ChannelMixer::toVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * kFullVolume)); }

bool ChannelMixer::playOneShot(std::shared_ptr<const Pcm> pcm, float volume) {
  if (!pcm || pcm->samples.empty()) return false;
  for (int i = 1; i < kChannels; ++i) {
    Channel& c = channels_[size_t(i)];
    if (c.playing) continue;
    c = {std::move(pcm), 0, toVolume(volume), true};
    return true;
  }
  return false;
}

void ChannelMixer::playLoop(std::shared_ptr<const Pcm> pcm, float volume) {
  Channel& loop = channels_[0];
  if (!pcm || pcm->samples.empty()) {
    loop = {};
    return;
  }
  loop = {std::move(pcm), 0, toVolume(volume), true};
}

void ChannelMixer::stopLoop() { channels_[0] = {}; }

void ChannelMixer::setLoopVolume(float volume) { channels_[0].volume = toVolume(volume); }

int ChannelMixer::playing() const {
  return int(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; }));
}

void ChannelMixer::mixChannel(Channel& c, bool loops, int32_t* sum, int count) {
  const std::vector<int16_t>& samples = c.pcm->samples;
  for (int done = 0; done < count && c.playing;) {
    const int run = int(std::min(size_t(count - done), samples.size() - c.next));
    const int16_t* from = samples.data() + c.next;
    for (int i = 0; i < run; ++i) sum[done + i] += int32_t(from[i]) * c.volume / kFullVolume;
    done += run;
    c.next += size_t(run);
    if (c.next < samples.size()) continue;
    c.next = 0;
    c.playing = loops;
  }
}

void ChannelMixer::mix(int16_t* out, int count) {
  while (count > 0) {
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
