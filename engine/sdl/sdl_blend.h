#pragma once
// Straight-alpha ARGB pictures blended onto a 32-bit surface by our own loop, for the software renderer:
// there SDL takes four times as long for a faded or tinted picture (its generic per-pixel path) as for a
// plain one. The results are SDL's to the bit, so what the window shows does not change; only the work does:
// each pixel is done in one pass, two channels at a time, and clear ones are skipped. Unscaled and unturned
// only; anything else goes through SDL.
#include <SDL.h>

#include <cstdint>

namespace eng::sdl {

// The colour and alpha a picture is drawn with, 255 for none.
struct Tint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A surface this can draw onto: 32 bits, red, green and blue in the ARGB places.
bool canBlendOnto(const SDL_Surface* surface);

// The part `source` of the picture `pixels` (0xAARRGGBB rows, `pitch` bytes apart) with its top left at
// `at` on `onto`, cut to `clip`, mirrored left to right when `flipX`; blended, or copied (tinted) when not
// `blend`, as SDL's blend modes BLEND and NONE do. The surface's own alpha is not kept.
// `lanes`: pixels at a time, 0 for the most this processor has (tests try each that blendLanesAvailable).
void blendPicture(const uint32_t* pixels, int pitch, SDL_Rect source, SDL_Surface* onto, SDL_Point at,
                  const SDL_Rect& clip, Tint tint, bool blend, bool flipX, int lanes = 0);
bool blendLanesAvailable(int lanes);  // 1, 4 (SSE2), 8 (AVX2)

// `rect` cut to `clip` filled with an opaque colour, as SDL_FillRect fills it, but with plain stores: SDL's
// fill of a big rectangle bypasses the cache, and what is drawn over it next must then fetch it back.
void fillOpaque(SDL_Surface* onto, const SDL_Rect& rect, const SDL_Rect& clip, uint8_t r, uint8_t g, uint8_t b);

}  // namespace eng::sdl
