#pragma once
// Textures of straight-alpha ARGB pixels. On the software renderer they are made streaming: there their
// pixels stay readable at no cost, so that the painter can blend them with its own loop (sdl_blend.h).
#include <cstdint>

#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

// Null (and SDL's error set) when the texture cannot be made.
TexturePtr makePictureTexture(SDL_Renderer* renderer, const void* pixels, int width, int height, int pitch);

// The pixels of a texture that keeps them readable, while this lives; none for any other texture.
class TexturePixels {
 public:
  explicit TexturePixels(SDL_Texture* texture);
  ~TexturePixels();
  TexturePixels(const TexturePixels&) = delete;
  TexturePixels& operator=(const TexturePixels&) = delete;
  const uint32_t* pixels() const { return pixels_; }
  int pitch() const { return pitch_; }  // bytes

 private:
  SDL_Texture* texture_;
  const uint32_t* pixels_ = nullptr;
  int pitch_ = 0;
};

}  // namespace eng::sdl
