#pragma once
// A sound kept packed, without loss, in about half its size, and read back a piece at a time as it plays:
// each sample is foretold from the few before it and only the miss is kept, in as few bits as the block of
// samples around it needs (Rice codes). Reading costs a few nanoseconds a sample, little enough for the
// audio thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace eng {

class PackedPcm {
 public:
  PackedPcm() = default;
  explicit PackedPcm(const Pcm& pcm);
  size_t size() const { return samples_; }  // samples
  bool empty() const { return samples_ == 0; }
  size_t packedBytes() const { return bytes_.size(); }
  Pcm unpack() const;

  // Reads the samples in order from the start; the sound must outlive it. Allocates nothing.
  class Reader {
   public:
    Reader() = default;
    explicit Reader(const PackedPcm& pcm) : pcm_(&pcm) {}
    // Up to `count` next samples into `out`; fewer only at the end of the sound.
    size_t read(int16_t* out, size_t count);
    bool atEnd() const { return !pcm_ || next_ >= pcm_->samples_; }
    void rewind() { *this = pcm_ ? Reader(*pcm_) : Reader(); }

   private:
    void refill();  // at least 57 bits held, but at the end of the stream
    uint32_t take(int count);  // count <= 32, after a refill
    int32_t residual();
    int32_t raw() {
      refill();
      return int16_t(take(16));
    }
    void startBlock();
    template <int Order>
    void readRun(int16_t* out, size_t count);
    const PackedPcm* pcm_ = nullptr;
    size_t next_ = 0;  // samples read
    size_t byte_ = 0;  // next byte of the stream to take in
    uint64_t held_ = 0;  // bits taken in and not used yet, lowest first
    int heldCount_ = 0;
    int order_ = 0, rice_ = 0;  // the block's prediction and code
    int32_t past_[4] = {};  // the last samples read, the latest first
  };

 private:
  size_t samples_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace eng
