/*
 * Uploads ARGB pixels into an alpha-blended, linearly filtered texture, and exposes the pixels of
 * such a texture by holding its lock for the lifetime of an object.
 */
#include "engine/sdl/sdl_pictures.h"

namespace eng::sdl {

TexturePtr makePictureTexture(SDL_Renderer* renderer, const void* pixels, int width, int height, int pitch) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                 software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height));
  if (!t) return t;
  SDL_UpdateTexture(t.get(), nullptr, pixels, pitch);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  return t;
}

TexturePixels::TexturePixels(SDL_Texture* texture) : texture_(texture) {
  int access = 0;
  Uint32 format = 0;
  // Only streaming textures can be locked, and the format check lets the pixels be read as 32-bit
  // words. Otherwise pixels_ stays null, which also tells the destructor to unlock nothing.
  if (!texture || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
    return;
  void* p = nullptr;
  if (SDL_LockTexture(texture, nullptr, &p, &pitch_) == 0) pixels_ = static_cast<const uint32_t*>(p);
}

TexturePixels::~TexturePixels() {
  if (pixels_) SDL_UnlockTexture(texture_);
}

}  // namespace eng::sdl
