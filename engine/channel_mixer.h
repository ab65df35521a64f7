#pragma once
// Mixes mono 16-bit clips for the sound card: channel 0 holds the loop (the music), the others one-shot
// sounds, each at its own volume; the sum is clipped to 16 bits. Channels read the packed clips a piece at a
// time, each clip held while it plays. Not locked: the device calls mix() on its audio thread and everything
// else under its own lock.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/packed_pcm.h"

namespace eng {

class ChannelMixer {
 public:
  static constexpr int kChannels = 16;  // the loop's and 15 for one-shots
  static constexpr int kFullVolume = 128;

  // On the first free one-shot channel; false (the sound dropped) when all are busy.
  bool playOneShot(std::shared_ptr<const PackedPcm> pcm, float volume);
  // Replaces the loop playing, from its start.
  void playLoop(std::shared_ptr<const PackedPcm> pcm, float volume);
  void stopLoop();
  void setLoopVolume(float volume);
  int playing() const;  // channels sounding, the loop's included

  // Writes the next `count` samples of the mix into `out`.
  void mix(int16_t* out, int count);

 private:
  struct Channel {
    std::shared_ptr<const PackedPcm> pcm;  // let go on the caller's thread, when the channel is next used
    PackedPcm::Reader reader;
    int volume = 0;  // 0 .. kFullVolume
    bool playing = false;
  };
  static int toVolume(float volume);
  static Channel start(std::shared_ptr<const PackedPcm> pcm, float volume);
  void mixChannel(Channel& channel, bool loops, int32_t* sum, int count);

  std::array<Channel, kChannels> channels_;
  std::array<int32_t, 1024> sum_{};
  std::array<int16_t, 1024> read_{};  // one channel's next samples
};

}  // namespace eng
