#pragma once
// The blend loop of sdl_blend.h, written once over a vector width: each file that includes this supplies
// the width's operations (`V`) and gets its own copy. Everything here has internal linkage, and it calls no
// inline function of outside linkage, so that nothing built for wide registers can stand in for the narrow
// build elsewhere.
//
// The arithmetic is SDL's, to the bit: a plain picture blends as (s a >> 8) + (d (255 - a) >> 8) in each
// channel, copies where fully covering and leaves clear pixels alone; a faded or tinted one takes its colour
// times the tint, to the faded alpha, and adds what lies below times what that alpha leaves of it, each step
// divided by 255 exactly.
#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/sdl/sdl_blend.h"

namespace eng::sdl {
namespace {

// x / 255 for x up to 255 * 255, exactly; the second form in two 16-bit lanes at once.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
inline uint32_t div255x2(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// One pixel at a time (the ends of rows, and machines without vector registers).
struct PlainPixel {
  static uint32_t apply(uint32_t s, uint32_t d, const Tint&) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    const uint32_t rb = (((s & 0xFF00FFu) * a >> 8) & 0xFF00FFu) + (((d & 0xFF00FFu) * na >> 8) & 0xFF00FFu);
    const uint32_t g = (((s & 0x00FF00u) * a >> 8) & 0x00FF00u) + (((d & 0x00FF00u) * na >> 8) & 0x00FF00u);
    return rb | g;
  }
};

template <bool kBlend, bool kColours>
struct ModulatedPixel {
  static uint32_t apply(uint32_t s, uint32_t d, const Tint& t) {
    uint32_t rb = s & 0xFF00FFu, g = (s >> 8) & 0xFFu;
    if (kColours) {
      rb = div255x2(((s >> 16) & 0xFFu) * t.r << 16 | (s & 0xFFu) * t.b);
      g = div255(g * t.g);
    }
    if (!kBlend) return rb | g << 8;
    uint32_t a = s >> 24;
    if (t.a != 255) a = div255(a * t.a);
    if (a == 0) return d;
    if (a < 255) {
      rb = div255x2(rb * a);
      g = div255(g * a);
    }
    const uint32_t na = 255 - a;
    return (rb + div255x2((d & 0xFF00FFu) * na)) | (g + div255(((d >> 8) & 0xFFu) * na)) << 8;
  }
};

// The same over V::kPixels pixels, in 16-bit lanes.
template <class V>
struct Plain {
  using Pixel = PlainPixel;
  static constexpr bool kSkipsClear = true, kCopiesCovering = true;
  static typename V::T apply(typename V::T s, typename V::T d, const Tint&) {
    using T = typename V::T;
    const T zero = V::zero(), full = V::set16(255);
    auto half = [&](T s16, T d16) {
      const T a = V::alphaLanes(s16);
      return V::add16(V::srl16(V::mul16(s16, a), 8), V::srl16(V::mul16(d16, V::sub16(full, a)), 8));
    };
    T out = V::pack(half(V::lo8(s, zero), V::lo8(d, zero)), half(V::hi8(s, zero), V::hi8(d, zero)));
    const T a32 = V::srl32(s, 24);
    const T opaque = V::eq32(a32, V::set32(255)), clear = V::eq32(a32, zero);
    out = V::select(opaque, s, out);
    out = V::select(clear, d, out);
    return V::orv(out, V::set32(int(0xFF000000u)));
  }
};

template <class V, bool kBlend, bool kColours>
struct Modulated {
  using Pixel = ModulatedPixel<kBlend, kColours>;
  static constexpr bool kSkipsClear = kBlend, kCopiesCovering = false;
  static typename V::T apply(typename V::T s, typename V::T d, const Tint& t) {
    using T = typename V::T;
    const T zero = V::zero(), full = V::set16(255), tint = V::tint16(t.r, t.g, t.b), fade = V::set16(t.a);
    auto divide = [](T x) { return V::srl16(V::add16(V::add16(x, V::set16(1)), V::srl16(x, 8)), 8); };
    auto half = [&](T s16, T d16) {
      if (kColours) s16 = divide(V::mul16(s16, tint));  // the alpha lane stays as it was
      if (!kBlend) return s16;
      T a = V::alphaLanes(s16);
      if (t.a != 255) a = divide(V::mul16(a, fade));
      return V::add16(divide(V::mul16(s16, a)), divide(V::mul16(d16, V::sub16(full, a))));
    };
    const T out = V::pack(half(V::lo8(s, zero), V::lo8(d, zero)), half(V::hi8(s, zero), V::hi8(d, zero)));
    return V::orv(out, V::set32(int(0xFF000000u)));
  }
};

template <class V, class Kernel, bool kFlip>
void blendRows(const uint8_t* from, int pitch, uint8_t* to, int targetPitch, int width, int rows, const Tint& tint) {
  constexpr int n = V::kPixels;
  for (int y = 0; y < rows; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(from + y * pitch);
    auto* d = reinterpret_cast<uint32_t*>(to + y * targetPitch);
    int x = 0;
    if constexpr (n > 0) {
      for (; x + n <= width; x += n) {
        const auto many = kFlip ? V::loadReversed(s - x - (n - 1)) : V::load(s + x);
        // Clear pixels leave what lies below as it is; plain covering ones are copied.
        const auto alpha = V::srl32(many, 24);
        if (Kernel::kSkipsClear && V::all(V::eq32(alpha, V::zero()))) continue;
        if (Kernel::kCopiesCovering && V::all(V::eq32(alpha, V::set32(255)))) V::store(d + x, many);
        else V::store(d + x, Kernel::apply(many, V::load(d + x), tint));
      }
    }
    for (; x < width; ++x) d[x] = 0xFF000000u | Kernel::Pixel::apply(kFlip ? s[-x] : s[x], d[x], tint);
  }
}

template <class V, class Kernel>
void blendAll(bool flipX, const uint8_t* from, int pitch, uint8_t* to, int targetPitch, int width, int rows,
              const Tint& tint) {
  if (flipX) blendRows<V, Kernel, true>(from, pitch, to, targetPitch, width, rows, tint);
  else blendRows<V, Kernel, false>(from, pitch, to, targetPitch, width, rows, tint);
}

// The rows `shown` of the destination, from `from` (the source pixel under its first pixel).
template <class V>
void blendShown(const uint8_t* from, int pitch, uint8_t* to, int targetPitch, int w, int h, Tint tint, bool blend,
                bool flipX) {
  const bool colours = tint.r != 255 || tint.g != 255 || tint.b != 255;
  if (!blend && !colours && !flipX) {
    for (int y = 0; y < h; ++y) std::memcpy(to + y * targetPitch, from + y * pitch, size_t(w) * 4);
  } else if (!blend) {
    if (colours) blendAll<V, Modulated<V, false, true>>(flipX, from, pitch, to, targetPitch, w, h, tint);
    else blendAll<V, Modulated<V, false, false>>(true, from, pitch, to, targetPitch, w, h, tint);
  } else if (colours) {
    blendAll<V, Modulated<V, true, true>>(flipX, from, pitch, to, targetPitch, w, h, tint);
  } else if (tint.a != 255) {
    blendAll<V, Modulated<V, true, false>>(flipX, from, pitch, to, targetPitch, w, h, tint);
  } else {
    blendAll<V, Plain<V>>(flipX, from, pitch, to, targetPitch, w, h, tint);
  }
}

// No vector registers: the pixel kernels alone.
struct NoLanes {
  static constexpr int kPixels = 0;
  using T = uint32_t;  // never used: only named by the vector kernels' declarations
};

}  // namespace
}  // namespace eng::sdl
