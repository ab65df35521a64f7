/*
 * Clips a picture or a plain fill to both the caller's clip and the surface, turns what is left
 * into byte pointers, and hands a picture's rows to the widest blend loop available or the one
 * asked for. AVX2 is looked for at run time, SSE2 is settled when compiling. Neither drawing
 * function checks the pixel format, so canBlendOnto must have accepted the surface first.
 */
#include "engine/sdl/sdl_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

#include "engine/sdl/sdl_blend_kernels.h"

namespace eng::sdl {

#if defined(__x86_64__) || defined(__i386__)
// sdl_blend_avx2.cpp, built for AVX2: eight pixels at a time.
void blendShownAvx2(const uint8_t* from, int pitch, uint8_t* to, int targetPitch, int w, int h, Tint tint, bool blend,
                    bool flipX);
#endif

namespace {

#if defined(__SSE2__)
// Four pixels in a 128-bit register.
struct Sse2 {
  static constexpr int kPixels = 4;
  using T = __m128i;
  static T zero() { return _mm_setzero_si128(); }
  static T set16(int v) { return _mm_set1_epi16(short(v)); }
  static T set32(int v) { return _mm_set1_epi32(v); }
  // The arguments run from the highest lane down, so blue lands in lane 0, as in an unpacked ARGB
  // pixel. The 255 keeps alpha through the multiply and divide: 128 becomes 32640, then 128 again.
  static T tint16(int r, int g, int b) {
    return _mm_set_epi16(255, short(r), short(g), short(b), 255, short(r), short(g), short(b));
  }
  static T lo8(T a, T b) { return _mm_unpacklo_epi8(a, b); }
  static T hi8(T a, T b) { return _mm_unpackhi_epi8(a, b); }
  // The alpha of each pixel spread over the pixel's four lanes.
  static T alphaLanes(T px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }
  static T mul16(T a, T b) { return _mm_mullo_epi16(a, b); }
  static T add16(T a, T b) { return _mm_add_epi16(a, b); }
  static T sub16(T a, T b) { return _mm_sub_epi16(a, b); }
  static T srl16(T a, int n) { return _mm_srli_epi16(a, n); }
  static T srl32(T a, int n) { return _mm_srli_epi32(a, n); }
  static T pack(T lo, T hi) { return _mm_packus_epi16(lo, hi); }
  static T eq32(T a, T b) { return _mm_cmpeq_epi32(a, b); }
  // Chooses bit by bit, so each mask lane must be all ones or all zeros, as eq32 makes it.
  static T select(T mask, T yes, T no) { return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no)); }
  static T orv(T a, T b) { return _mm_or_si128(a, b); }
  static bool all(T mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
  static T load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static T loadReversed(const uint32_t* p) { return _mm_shuffle_epi32(load(p), _MM_SHUFFLE(0, 1, 2, 3)); }
  static void store(uint32_t* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
};
using Lanes = Sse2;
#else
using Lanes = NoLanes;
#endif

bool haveAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
#else
  return false;
#endif
}

}  // namespace

bool canBlendOnto(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s ? s->format : nullptr;
  // The alpha mask is not compared, so a surface whose top byte is unused passes too.
  return f && f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0x00FF00u && f->Bmask == 0x0000FFu;
}

bool blendLanesAvailable(int lanes) {
  if (lanes == 8) return haveAvx2();
  return lanes == Lanes::kPixels || lanes == 1;
}

void blendPicture(const uint32_t* pixels, int pitch, SDL_Rect source, SDL_Surface* onto, SDL_Point at,
                  const SDL_Rect& clip, Tint tint, bool blend, bool flipX, int lanes) {
  const SDL_Rect placed{at.x, at.y, source.w, source.h}, surface{0, 0, onto->w, onto->h};
  SDL_Rect bounded, shown;
  // The clip is cut to the surface first, so one reaching past the edge cannot lead to writes
  // outside. `source` is not checked against the picture: the caller keeps it inside.
  if (!SDL_IntersectRect(&clip, &surface, &bounded) || !SDL_IntersectRect(&placed, &bounded, &shown)) return;
  // What clipping cut off at the left and top. With at.x -3, source.x 10 and a width of 8, dx is
  // 3: the first column read is 13, or 14 when mirrored.
  const int dx = shown.x - at.x, dy = shown.y - at.y;
  // The source pixel under the first one shown; mirrored, each row is read from its right end.
  const int column = flipX ? source.x + source.w - 1 - dx : source.x + dx;
  const auto* from = reinterpret_cast<const uint8_t*>(pixels) + (source.y + dy) * pitch + column * 4;
  auto* to = static_cast<uint8_t*>(onto->pixels) + shown.y * onto->pitch + shown.x * 4;
  if (lanes == 0) lanes = haveAvx2() ? 8 : Lanes::kPixels;
#if defined(__x86_64__) || defined(__i386__)
  // Asking for 8 without AVX2 falls through to the compiled-in width instead of running
  // instructions the processor lacks.
  if (lanes == 8 && haveAvx2()) return blendShownAvx2(from, pitch, to, onto->pitch, shown.w, shown.h, tint, blend, flipX);
#endif
  if (lanes == 1) return blendShown<NoLanes>(from, pitch, to, onto->pitch, shown.w, shown.h, tint, blend, flipX);
  blendShown<Lanes>(from, pitch, to, onto->pitch, shown.w, shown.h, tint, blend, flipX);
}

void fillOpaque(SDL_Surface* onto, const SDL_Rect& rect, const SDL_Rect& clip, uint8_t r, uint8_t g, uint8_t b) {
  const SDL_Rect surface{0, 0, onto->w, onto->h};
  SDL_Rect bounded, shown;
  if (!SDL_IntersectRect(&clip, &surface, &bounded) || !SDL_IntersectRect(&rect, &bounded, &shown)) return;
  const uint32_t colour = SDL_MapRGB(onto->format, r, g, b);
  for (int y = shown.y; y < shown.y + shown.h; ++y) {
    // The pitch counts bytes and may exceed the row's pixels, so the row is found in bytes before
    // stepping by pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(onto->pixels) + y * onto->pitch) + shown.x;
    std::fill_n(row, shown.w, colour);
  }
}

}  // namespace eng::sdl
