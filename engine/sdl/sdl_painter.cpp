#include "engine/sdl/sdl_painter.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace eng::sdl {
namespace {

Uint8 byte(float v) { return Uint8(std::lround(clamp01(v) * 255.f)); }

SDL_FRect toF(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

SDL_Rect toInt(const PixelRect& r) {
  int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  return {x0, y0, int(std::lround(r.x + r.w)) - x0, int(std::lround(r.y + r.h)) - y0};
}

TexturePtr upload(SDL_Renderer* renderer, const Image& image) {
  // Image pixels are 0xAARRGGBB words: SDL's packed ARGB8888, straight alpha.
  TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                 image.height));
  if (!t) return t;
  SDL_UpdateTexture(t.get(), nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  return t;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextCache& texts) : renderer_(renderer), texts_(texts) {
  Image white(1, 1);
  white.pixels[0] = 0xFFFFFFFFu;
  white_ = upload(renderer_, white);
}

SDL_Texture* Painter::texture(uint32_t id, uint32_t version) {
  if (id == 0) return white_.get();
  Uploaded& u = textures_[id];
  if (!u.texture || u.version != version) {
    const Image* image = SpriteRegistry::image(id);
    if (!image) return nullptr;
    u.texture = upload(renderer_, *image);
    u.version = version;
    if (!u.texture) Log::warning(eng::format("Picture {} could not be uploaded: {}", id, SDL_GetError()));
  }
  return u.texture.get();
}

void Painter::setClip(const DrawCommand& c) {
  if (!c.clipped) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  SDL_Rect r = toInt(c.clip);
  if (clipOn_ && r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = r;
  clipOn_ = true;
}

void Painter::draw(const DrawList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  SDL_SetRenderDrawColor(renderer_, byte(list.background.r), byte(list.background.g), byte(list.background.b), 255);
  SDL_RenderClear(renderer_);
  for (const DrawCommand& c : list.commands) {
    setClip(c);
    if (c.clipped && (clip_.w <= 0 || clip_.h <= 0)) continue;
    switch (c.kind) {
      case DrawKind::Image: image(c); break;
      case DrawKind::Mesh: mesh(list, c); break;
      case DrawKind::Text: text(c, list.text(c)); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
}

void Painter::image(const DrawCommand& c) {
  SDL_Texture* t = texture(c.texture, c.version);
  if (!t) return;
  SDL_SetTextureColorMod(t, byte(c.color.r), byte(c.color.g), byte(c.color.b));
  SDL_SetTextureAlphaMod(t, byte(c.color.a));
  SDL_Rect src = toInt(c.source);
  SDL_FRect dst = toF(c.dest);
  SDL_RenderCopyExF(renderer_, t, &src, &dst, c.rotation, nullptr, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::mesh(const DrawList& list, const DrawCommand& c) {
  SDL_Texture* t = c.texture ? texture(c.texture, c.version) : nullptr;
  if (c.texture && !t) return;
  if (t) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_Color color{byte(c.color.r), byte(c.color.g), byte(c.color.b), byte(c.color.a)};
  vertices_.clear();
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const DrawVertex& v = list.vertices[c.firstVertex + i];
    vertices_.push_back({{v.x, v.y}, color, {v.u, v.v}});
  }
  SDL_RenderGeometry(renderer_, t, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

void Painter::text(const DrawCommand& c, const TextRun& run) {
  TextStyle style{int(std::lround(run.fontSize)), run.bold, c.color, run.outline};
  TextImage img = texts_.get(run.text, style);
  if (!img.texture) return;
  if (img.tinted)
    SDL_SetTextureColorMod(img.texture, byte(c.color.r), byte(c.color.g), byte(c.color.b));
  else
    SDL_SetTextureColorMod(img.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(img.texture, byte(img.tinted ? c.color.a : std::max(c.color.a, run.outline.a)));
  float w = float(img.width), h = float(img.height);
  float x = c.dest.x - w / 2;  // no box: centred on dest.x
  if (c.dest.w > 0) {
    switch (run.align) {
      case TextAlign::Left: x = c.dest.x - float(img.outline); break;
      case TextAlign::Right: x = c.dest.x + c.dest.w - w + float(img.outline); break;
      case TextAlign::Center: x = c.dest.x + (c.dest.w - w) / 2; break;
    }
  }
  SDL_FRect dst{x, c.dest.y + (c.dest.h - h) / 2, w, h};
  // Turned about the centre of its box, like the pictures.
  SDL_FPoint centre{c.dest.x + c.dest.w / 2 - dst.x, c.dest.y + c.dest.h / 2 - dst.y};
  SDL_RenderCopyExF(renderer_, img.texture, nullptr, &dst, c.rotation, &centre, SDL_FLIP_NONE);
}

bool Painter::saveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
      IMG_SavePNG(shot.get(), path.c_str()) != 0) {
    Log::error(eng::format("Screenshot '{}' not saved: {}", path, SDL_GetError()));
    return false;
  }
  Log::info(eng::format("Screenshot saved to {}", path));
  return true;
}

}  // namespace eng::sdl
