// The painter's own blend loop gives SDL's software blits to the bit, in every mode it stands in for: the
// window looks exactly as it did when SDL drew it, only sooner.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <vector>

#include "engine/sdl/sdl_blend.h"
#include "engine/sdl/sdl_handles.h"

using namespace eng::sdl;

namespace {

constexpr int kW = 37, kH = 23;  // odd sizes: the four-at-a-time loop has a tail

// Random straight-alpha pixels, a third of them fully clear or fully covering, and whole rows of each.
std::vector<uint32_t> randomPicture(std::mt19937& rng) {
  std::vector<uint32_t> pixels(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t a = rng() % 3 == 0 ? (rng() % 2 ? 0xFFu : 0u) : rng() & 0xFFu;
      if (y % 5 == 1) a = 0;
      if (y % 5 == 3) a = 0xFF;
      pixels[size_t(y * kW + x)] = a << 24 | (rng() & 0xFFFFFFu);
    }
  return pixels;
}

SurfacePtr surfaceOf(std::vector<uint32_t>& pixels, Uint32 format) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4, format));
}

struct Mode {
  const char* what;
  Tint tint;
  bool blend;
};

}  // namespace

TEST(BlendLoop, GivesSdlsBlitsToTheBit) {
  const Mode modes[] = {
      {"plain", {}, true},
      {"faded by half", {255, 255, 255, 128}, true},
      {"faded almost away", {255, 255, 255, 3}, true},
      {"tinted", {200, 90, 255, 255}, true},
      {"tinted and faded", {30, 250, 128, 77}, true},
      {"copied", {}, false},
      {"copied tinted", {90, 200, 30, 255}, false},
  };
  std::mt19937 rng(7);
  for (int lanes : {1, 4, 8}) {
    if (!blendLanesAvailable(lanes)) continue;
  for (const Mode& m : modes) {
    for (bool flip : {false, true}) {
      std::vector<uint32_t> picture = randomPicture(rng), below(kW * kH);
      for (uint32_t& p : below) p = 0xFF000000u | (rng() & 0xFFFFFFu);
      // SDL draws the picture (mirrored beforehand when the case is mirrored) onto one copy of what lies below.
      std::vector<uint32_t> mirrored = picture;
      if (flip)
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) mirrored[size_t(y * kW + x)] = picture[size_t(y * kW + kW - 1 - x)];
      std::vector<uint32_t> bySdl = below, byLoop = below;
      SurfacePtr source = surfaceOf(mirrored, SDL_PIXELFORMAT_ARGB8888);
      SurfacePtr sdlTarget = surfaceOf(bySdl, SDL_PIXELFORMAT_RGB888), loopTarget = surfaceOf(byLoop, SDL_PIXELFORMAT_RGB888);
      ASSERT_TRUE(canBlendOnto(loopTarget.get()));
      SDL_SetSurfaceBlendMode(source.get(), m.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetSurfaceColorMod(source.get(), m.tint.r, m.tint.g, m.tint.b);
      SDL_SetSurfaceAlphaMod(source.get(), m.tint.a);
      // A part of the picture, placed across a clip: cut on every side.
      SDL_Rect part{2, 1, kW - 3, kH - 2}, clip{3, 2, kW - 10, kH - 6};  // 27 wide: a tail of 3
      SDL_Point at{1, 1};
      SDL_Rect placed{at.x, at.y, part.w, part.h};
      SDL_SetClipRect(sdlTarget.get(), &clip);
      SDL_Rect sdlPart = part;
      if (flip) sdlPart.x = kW - part.x - part.w;  // the same pixels, in the mirrored picture
      SDL_BlitSurface(source.get(), &sdlPart, sdlTarget.get(), &placed);
      blendPicture(picture.data(), kW * 4, part, loopTarget.get(), at, clip, m.tint, m.blend, flip, lanes);
      int differing = 0;
      for (size_t i = 0; i < bySdl.size(); ++i) differing += (bySdl[i] & 0xFFFFFFu) != (byLoop[i] & 0xFFFFFFu);
      EXPECT_EQ(differing, 0) << m.what << (flip ? ", mirrored" : "") << ", " << lanes << " at a time";
    }
  }
  }
}
