// The blend loop eight pixels at a time. This file alone is built for AVX2; sdl_blend.cpp calls it only on a
// processor that has it.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "engine/sdl/sdl_blend_kernels.h"

namespace eng::sdl {
namespace {

// Eight pixels in a 256-bit register; unpacking and packing work within each 128-bit half, which keeps the
// pixels in order.
struct Avx2 {
  static constexpr int kPixels = 8;
  using T = __m256i;
  static T zero() { return _mm256_setzero_si256(); }
  static T set16(int v) { return _mm256_set1_epi16(short(v)); }
  static T set32(int v) { return _mm256_set1_epi32(v); }
  static T tint16(int r, int g, int b) {
    const short R = short(r), G = short(g), B = short(b);
    return _mm256_set_epi16(255, R, G, B, 255, R, G, B, 255, R, G, B, 255, R, G, B);
  }
  static T lo8(T a, T b) { return _mm256_unpacklo_epi8(a, b); }
  static T hi8(T a, T b) { return _mm256_unpackhi_epi8(a, b); }
  static T alphaLanes(T px16) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xFF), 0xFF); }
  static T mul16(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T add16(T a, T b) { return _mm256_add_epi16(a, b); }
  static T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
  static T srl16(T a, int n) { return _mm256_srli_epi16(a, n); }
  static T srl32(T a, int n) { return _mm256_srli_epi32(a, n); }
  static T pack(T lo, T hi) { return _mm256_packus_epi16(lo, hi); }
  static T eq32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
  static T select(T mask, T yes, T no) { return _mm256_blendv_epi8(no, yes, mask); }
  static T orv(T a, T b) { return _mm256_or_si256(a, b); }
  static bool all(T mask) { return _mm256_movemask_epi8(mask) == -1; }
  static T load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static T loadReversed(const uint32_t* p) {
    return _mm256_permutevar8x32_epi32(load(p), _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }
  static void store(uint32_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
};

}  // namespace

void blendShownAvx2(const uint8_t* from, int pitch, uint8_t* to, int targetPitch, int w, int h, Tint tint, bool blend,
                    bool flipX) {
  blendShown<Avx2>(from, pitch, to, targetPitch, w, h, tint, blend, flipX);
}

}  // namespace eng::sdl
#endif
