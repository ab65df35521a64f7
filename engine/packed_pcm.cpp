#include "engine/packed_pcm.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace eng {
namespace {

constexpr size_t kBlock = 1024;  // samples that share one prediction and one code
constexpr int kOrders = 5;       // predictions from none to the curve through the last four samples
constexpr int kRaw = 7;          // a block's order that keeps its samples as they are (noise packs no smaller)
constexpr int kOrderBits = 3, kRiceBits = 5, kMaxRice = 20;
// A miss whose quotient would take this many bits or more is kept whole instead, after that many ones.
constexpr int kEscape = 20, kEscapeBits = 21;
static_assert((int64_t(1) << kEscapeBits) > 2 * (16 * 32768 + 32768), "the largest miss, zigzagged, fits");

// The sample foretold from the last `order` ones (past[0] the last), on the polynomial through them.
int32_t predict(int order, const int32_t* past) {
  switch (order) {
    case 1: return past[0];
    case 2: return 2 * past[0] - past[1];
    case 3: return 3 * past[0] - 3 * past[1] + past[2];
    case 4: return 4 * past[0] - 6 * past[1] + 4 * past[2] - past[3];
    default: return 0;
  }
}

uint32_t zigzag(int32_t v) { return v >= 0 ? uint32_t(v) << 1 : (uint32_t(-(v + 1)) << 1) | 1u; }
int32_t unzigzag(uint32_t u) { return (u & 1) ? -int32_t(u >> 1) - 1 : int32_t(u >> 1); }

uint64_t codeBits(uint32_t u, int rice) {
  const uint32_t q = u >> rice;
  return q < uint32_t(kEscape) ? q + 1 + uint64_t(rice) : uint64_t(kEscape + kEscapeBits);
}

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void put(uint32_t value, int count) {
    held_ |= uint64_t(value) << heldCount_;
    heldCount_ += count;
    for (; heldCount_ >= 8; heldCount_ -= 8, held_ >>= 8) out_.push_back(uint8_t(held_));
  }
  void ones(int count) { put((1u << count) - 1, count); }
  void finish() {
    if (heldCount_ > 0) out_.push_back(uint8_t(held_));
    held_ = 0;
    heldCount_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t held_ = 0;
  int heldCount_ = 0;
};

// The misses of one block for one prediction, zigzagged; the history is the clip's, not the block's.
void misses(const std::vector<int16_t>& s, size_t from, size_t to, int order, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = from; i < to; ++i) {
    int32_t past[4];
    for (size_t k = 0; k < 4; ++k) past[k] = i > k ? s[i - 1 - k] : 0;
    out.push_back(zigzag(s[i] - predict(order, past)));
  }
}

struct Choice {
  int order = kRaw, rice = 0;
  uint64_t bits = 0;
};

// The cheapest code for these misses: the Rice parameter near the one their mean asks for.
Choice cheapest(const std::vector<uint32_t>& u, int order) {
  uint64_t sum = 0;
  for (uint32_t v : u) sum += v;
  const int guess = int(std::bit_width(sum / std::max<size_t>(u.size(), 1))) - 1;
  Choice best{order, 0, UINT64_MAX};
  for (int rice = std::max(0, guess - 1); rice <= std::min(kMaxRice, guess + 1); ++rice) {
    uint64_t bits = 0;
    for (uint32_t v : u) bits += codeBits(v, rice);
    if (bits < best.bits) best = {order, rice, bits};
  }
  return best;
}

// A block: the prediction that packs it smallest and its Rice parameter, then each miss (or, for noise, each
// sample as it is).
void writeBlock(BitWriter& w, const std::vector<int16_t>& s, size_t from, size_t to) {
  std::array<std::vector<uint32_t>, kOrders> u;
  Choice best{kRaw, 0, 16 * uint64_t(to - from)};
  for (int order = 0; order < kOrders; ++order) {
    misses(s, from, to, order, u[size_t(order)]);
    if (Choice c = cheapest(u[size_t(order)], order); c.bits < best.bits) best = c;
  }
  w.put(uint32_t(best.order), kOrderBits);
  w.put(uint32_t(best.rice), kRiceBits);
  if (best.order == kRaw) {
    for (size_t i = from; i < to; ++i) w.put(uint16_t(s[i]), 16);
    return;
  }
  for (uint32_t v : u[size_t(best.order)]) {
    if (const uint32_t q = v >> best.rice; q < uint32_t(kEscape)) {
      w.ones(int(q));
      w.put(0, 1);
      w.put(v & ((1u << best.rice) - 1), best.rice);
    } else {
      w.ones(kEscape);
      w.put(v, kEscapeBits);
    }
  }
}

}  // namespace

PackedPcm::PackedPcm(const Pcm& pcm) : samples_(pcm.samples.size()) {
  BitWriter w(bytes_);
  for (size_t from = 0; from < samples_; from += kBlock) writeBlock(w, pcm.samples, from, std::min(samples_, from + kBlock));
  w.finish();
  bytes_.shrink_to_fit();
}

Pcm PackedPcm::unpack() const {
  Pcm pcm;
  pcm.samples.resize(samples_);
  Reader(*this).read(pcm.samples.data(), samples_);
  return pcm;
}

// Eight bytes at once where they are there: the bits above those counted as held are the next ones of the
// stream, and taken in again at the same place by the next refill. Past the end of the stream (it never
// is, for a sound packed here) the missing bits read as zeros.
void PackedPcm::Reader::refill() {
  const std::vector<uint8_t>& in = pcm_->bytes_;
  if (std::endian::native == std::endian::little && byte_ + 8 <= in.size()) {
    uint64_t next;
    std::memcpy(&next, in.data() + byte_, sizeof next);
    held_ |= next << heldCount_;
    byte_ += size_t(63 - heldCount_) >> 3;
    heldCount_ |= 56;
    return;
  }
  for (; heldCount_ <= 56 && byte_ < in.size(); heldCount_ += 8) held_ |= uint64_t(in[byte_++]) << heldCount_;
}

uint32_t PackedPcm::Reader::take(int count) {
  const uint32_t v = uint32_t(held_ & ((uint64_t(1) << count) - 1));
  held_ >>= count;
  heldCount_ = std::max(0, heldCount_ - count);
  return v;
}

// A quotient in ones (at most kEscape of them), a zero, the low bits; every code fits in one refill.
int32_t PackedPcm::Reader::residual() {
  refill();
  const int q = std::min(std::countr_one(held_), kEscape);
  if (q == kEscape) {
    take(kEscape);
    return unzigzag(take(kEscapeBits));
  }
  take(q + 1);
  return unzigzag((uint32_t(q) << rice_) | take(rice_));
}

void PackedPcm::Reader::startBlock() {
  refill();
  order_ = int(take(kOrderBits));
  rice_ = std::min(int(take(kRiceBits)), kMaxRice);
}

template <int Order>
void PackedPcm::Reader::readRun(int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    int32_t v = Order == kRaw ? raw() : predict(Order, past_) + residual();
    v = std::clamp(v, -32768, 32767);  // only a damaged stream strays out of range
    past_[3] = past_[2];
    past_[2] = past_[1];
    past_[1] = past_[0];
    past_[0] = v;
    out[i] = int16_t(v);
  }
}

// Block by block, each read with its own prediction fixed.
size_t PackedPcm::Reader::read(int16_t* out, size_t count) {
  if (!pcm_) return 0;
  const size_t n = std::min(count, pcm_->samples_ - next_);
  for (size_t done = 0; done < n;) {
    if (next_ % kBlock == 0) startBlock();
    const size_t run = std::min(n - done, kBlock - next_ % kBlock);
    switch (order_) {
      case 0: readRun<0>(out + done, run); break;
      case 1: readRun<1>(out + done, run); break;
      case 2: readRun<2>(out + done, run); break;
      case 3: readRun<3>(out + done, run); break;
      case 4: readRun<4>(out + done, run); break;
      default: readRun<kRaw>(out + done, run); break;  // a damaged stream's unknown order too
    }
    done += run;
    next_ += run;
  }
  return n;
}

}  // namespace eng
