#include "engine/sdl/sdl_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/frame_change.h"
#include "engine/heap.h"
#include "engine/log.h"
#include "engine/sdl_image_library.h"
#include "engine/sprite.h"
#include "engine/sdl/sdl_blend.h"
#include "engine/sdl/sdl_pictures.h"

namespace eng::sdl {
namespace {

Uint8 byte(float v) { return Uint8(std::lround(clamp01(v) * 255.f)); }

PixelRect overlap(const PixelRect& a, const PixelRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Whole pixels, rounded exactly as the frame comparison rounds them.
constexpr int kSnapsToOwnSize = 32;  // pixels: from this size on, one pixel more or less is not seen

SDL_Rect toInt(const PixelRect& r) {
  PixelRect s = snapped(r);
  return {int(s.x), int(s.y), int(s.w), int(s.h)};
}

// Image pixels are 0xAARRGGBB words: SDL's packed ARGB8888, straight alpha.
TexturePtr upload(SDL_Renderer* renderer, const Image& image) {
  return makePictureTexture(renderer, image.pixels.data(), image.width, image.height, image.width * 4);
}

bool isOpaque(const Image& image) {
  for (uint32_t p : image.pixels)
    if ((p >> 24) != 0xFF) return false;
  return true;
}

bool isUniform(const Image& image) {
  for (uint32_t p : image.pixels)
    if (p != image.pixels[0]) return false;
  return true;
}

Color unpack(uint32_t argb) {
  auto channel = [&](int shift) { return float((argb >> shift) & 0xFF) / 255.f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextCache& texts, bool stretchOnce)
    : renderer_(renderer), texts_(texts) {
  if (stretchOnce) scaled_.emplace(renderer, kScaledCopyBytes);
  Image white(1, 1);
  white.pixels[0] = 0xFFFFFFFFu;
  white_.texture = upload(renderer_, white);
  white_.known = white_.opaque = white_.uniform = true;
  white_.color = Color::white();
  SpriteRegistry::addReleaseListener(this, [this](uint32_t id) { forget(id); });
}

Painter::~Painter() { SpriteRegistry::removeReleaseListener(this); }

void Painter::forget(uint32_t id) {
  if (scaled_) scaled_->forget(id);
  textures_.erase(id);
}

Painter::Uploaded* Painter::picture(uint32_t id, uint32_t version) {
  if (id == 0) return &white_;
  Uploaded& u = textures_[id];
  if (!u.known || u.version != version) {
    const Image* image = SpriteRegistry::image(id);
    if (!image) return nullptr;
    u.texture.reset();
    u.known = true;
    u.failed = false;
    u.version = version;
    u.opaque = isOpaque(*image);
    u.uniform = isUniform(*image);
    u.color = unpack(image->pixels[0]);
    if (u.uniform) SpriteRegistry::releasePixels(id, 0);  // filled with its colour: the pixels are not needed
  }
  return &u;
}

// Uploaded only when first drawn as it is: a picture only ever filled or drawn stretched needs no texture.
SDL_Texture* Painter::texture(Uploaded& u, uint32_t id) {
  if (!u.texture && !u.failed) {
    const Image* image = SpriteRegistry::image(id);
    if (image) u.texture = upload(renderer_, *image);
    if (!u.texture) {
      u.failed = true;
      Log::warning(eng::format("Picture {} could not be uploaded: {}", id, SDL_GetError()));
    }
    // The texture is the copy kept; a picture that is stretched keeps small pixels for its stretched copies.
    if (u.texture) SpriteRegistry::releasePixels(id, u.stretched ? SpriteRegistry::kReleasableBytes
                                                                : kUnstretchedReleasableBytes);
  }
  return u.texture.get();
}

void Painter::markListed(const DrawList& list) {
  for (size_t i = first_; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.kind == DrawKind::Text) texts_.touch(list.text(c).text, styleOf(c, list.text(c)));
    if (c.texture == 0) continue;
    Uploaded& u = textures_[c.texture];
    u.listedIn = draws_;
    u.listedAtMs = nowMs_;
    if (!scaled_ || c.kind != DrawKind::Image) continue;
    SDL_Rect src = toInt(c.source), dst = toInt(c.dest);
    if (src.w != dst.w || src.h != dst.h) scaled_->touch(c.texture, c.version, src, dst.w, dst.h);
  }
}

void Painter::releaseIdle() {
  const uint64_t now = clock_();
  if (now - lastSweepMs_ < kSweepMs) return;
  lastSweepMs_ = now;
  const uint64_t idleSince = now - std::min(now, kIdleMs);
  releaseUnlisted(idleSince);
  if (scaled_) scaled_->dropUnusedSince(idleSince);
  texts_.dropUnusedSince(idleSince);
}

uint64_t Painter::nextReleaseMs() const {
  uint64_t oldest = std::min(texts_.oldestUseMs(), scaled_ ? scaled_->oldestUseMs() : UINT64_MAX);
  for (const auto& [id, u] : textures_)
    if (u.listedIn != draws_) oldest = std::min(oldest, u.listedAtMs);
  if (oldest == UINT64_MAX) return oldest;
  return std::max(oldest + kIdleMs + 1, lastSweepMs_ + kSweepMs);
}

// Lets go of the textures not in the last list and not named since `before` (ms).
void Painter::releaseUnlisted(uint64_t before) {
  bool released = false;
  for (auto it = textures_.begin(); it != textures_.end();) {
    const Uploaded& u = it->second;
    if (u.listedIn == draws_ || u.listedAtMs > before) {
      ++it;
      continue;
    }
    if (scaled_) scaled_->forget(it->first);
    SpriteRegistry::releasePixels(it->first, 0);  // not shown: small pictures too hold nothing
    released = released || u.texture;
    it = textures_.erase(it);
  }
  if (released) returnFreedHeap();
}

void Painter::setClip(const PixelRect* r) {
  if (!r) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  SDL_Rect i = toInt(*r);
  if (clipOn_ && i.x == clip_.x && i.y == clip_.y && i.w == clip_.w && i.h == clip_.h) return;
  SDL_RenderSetClipRect(renderer_, &i);
  clip_ = i;
  clipOn_ = true;
}

bool Painter::hidesAllBelow(const DrawList& list, const DrawCommand& c) {
  if (c.kind != DrawKind::Image || c.color.a < 1 || c.rotation != 0) return false;
  const PixelRect window{0, 0, list.screen.x, list.screen.y};
  const PixelRect seen = overlap(c.clipped ? overlap(c.dest, c.clip) : c.dest, window);
  if (seen.w < window.w - 0.5f || seen.h < window.h - 0.5f) return false;
  const Uploaded* u = picture(c.texture, c.version);
  return u && u->opaque;
}

size_t Painter::firstShown(const DrawList& list) {
  for (size_t i = list.commands.size(); i-- > 0;)
    if (hidesAllBelow(list, list.commands[i])) return i;
  return 0;
}

void Painter::draw(const DrawList& list, const std::vector<PixelRect>* areas) {
  ++draws_;
  nowMs_ = clock_();
  // Under a picture that covers the whole window (an ad over the menu) nothing is drawn, nor counted as
  // shown: what lies there is let go after the idle time.
  first_ = firstShown(list);
  if (scaled_) scaled_->nextFrame(nowMs_);
  texts_.nextFrame(nowMs_);
  markListed(list);
  // Another scene: what the last one showed and this one does not is let go at once, not after the idle
  // time, so that the two scenes' pictures are not held together.
  if (list.scene != scene_) {
    scene_ = list.scene;
    releaseUnlisted(nowMs_);
    texts_.dropUnusedSince(nowMs_);
  }
  setClip(nullptr);
  SDL_SetRenderDrawColor(renderer_, byte(list.background.r), byte(list.background.g), byte(list.background.b), 255);
  if (!areas) {
    SDL_RenderClear(renderer_);
    for (size_t i = first_; i < list.commands.size(); ++i) {
      const DrawCommand& c = list.commands[i];
      drawCommand(list, c, c.clipped ? &c.clip : nullptr);
    }
  } else {
    for (const PixelRect& area : *areas) drawArea(list, area);
  }
  setClip(nullptr);
  stretched_.clear();  // this frame's stretches
  bigStretched_.reset();
}

// Only this part changed: the rest of the last picture stays as it is.
void Painter::drawArea(const DrawList& list, const PixelRect& area) {
  setClip(&area);
  if (clip_.w <= 0 || clip_.h <= 0) return;
  fill(area, {list.background.r, list.background.g, list.background.b, 1});
  for (size_t i = first_; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    PixelRect clip = overlap(overlap(c.clipped ? c.clip : area, area), commandBounds(list, c));
    if (clip.w >= 0.5f && clip.h >= 0.5f) drawCommand(list, c, &clip);
  }
}

void Painter::drawCommand(const DrawList& list, const DrawCommand& c, const PixelRect* clip) {
  setClip(clip);
  if (clipOn_ && (clip_.w <= 0 || clip_.h <= 0)) return;
  switch (c.kind) {
    case DrawKind::Image: image(c); break;
    case DrawKind::Mesh: mesh(list, c); break;
    case DrawKind::Text: text(c, list.text(c)); break;
  }
}

void Painter::fill(const PixelRect& dest, Color color) {
  SDL_Rect r = toInt(dest);
  if (color.a >= 1 && fillDirect(r, color)) return;
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  SDL_RenderFillRect(renderer_, &r);
}

// An opaque fill by our own loop on the software window (see fillOpaque).
bool Painter::fillDirect(const SDL_Rect& rect, Color color) {
  SDL_Surface* onto = target_ ? target_() : nullptr;
  if (!onto || !canBlendOnto(onto) || SDL_MUSTLOCK(onto)) return false;
  SDL_RenderFlush(renderer_);
  const SDL_Rect clip = clipOn_ ? clip_ : SDL_Rect{0, 0, onto->w, onto->h};
  fillOpaque(onto, rect, clip, byte(color.r), byte(color.g), byte(color.b));
  return true;
}

void Painter::image(const DrawCommand& c) {
  Uploaded* u = picture(c.texture, c.version);
  if (!u) return;
  // A picture of one colour (plain rectangles, tints, dimming layers) is filled, not stretched: in software
  // a stretched, faded copy of a window-sized layer costs milliseconds.
  if (u->uniform && c.rotation == 0) {
    fill(c.dest, times(u->color, c.color));
    return;
  }
  SDL_Texture* t = nullptr;
  SDL_Rect src = toInt(c.source), dst = toInt(c.dest);
  // A picture made for its drawn size comes out a pixel wider or taller where its place falls between
  // pixels: it is copied at its own size, as a stretch by one pixel would cost a whole stretched draw.
  if (src.w >= kSnapsToOwnSize && src.h >= kSnapsToOwnSize && std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1) {
    dst.w = src.w;
    dst.h = src.h;
  }
  if (scaled_ && (src.w != dst.w || src.h != dst.h)) {
    u->stretched = true;
    auto pixels = [&] { return SpriteRegistry::image(c.texture); };
    if ((t = scaled_->get(c.texture, c.version, pixels, src, dst.w, dst.h))) src = {0, 0, dst.w, dst.h};
    if (u->texture) SpriteRegistry::releasePixels(c.texture);  // remade for the copy: let go again
  }
  if (!t) t = texture(*u, c.texture);
  if (!t) return;
  // An opaque picture drawn at full strength is copied, not blended: far cheaper in software.
  const bool blend = !(u->opaque && c.color.a >= 1);
  double angle = snappedAngle(c.rotation);
  if (angle == 0 && blendDirect(t, src, dst, c.color, blend, c.flipX)) return;
  if (angle == 0 && !c.flipX && blendStretched(t, src, dst, c.color, blend)) return;
  SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, byte(c.color.r), byte(c.color.g), byte(c.color.b));
  SDL_SetTextureAlphaMod(t, byte(c.color.a));
  // The plain copy: the software renderer's turned-or-flipped path goes through a temporary surface.
  if (angle == 0 && !c.flipX)
    SDL_RenderCopy(renderer_, t, &src, &dst);
  else
    SDL_RenderCopyEx(renderer_, t, &src, &dst, angle, nullptr, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::mesh(const DrawList& list, const DrawCommand& c) {
  Uploaded* u = c.texture ? picture(c.texture, c.version) : nullptr;
  if (c.texture && !u) return;
  SDL_Texture* t = u ? texture(*u, c.texture) : nullptr;
  if (c.texture && !t) return;
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_Color color{byte(c.color.r), byte(c.color.g), byte(c.color.b), byte(c.color.a)};
  vertices_.clear();
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const DrawVertex& v = list.vertices[c.firstVertex + i];
    vertices_.push_back({{float(roundWhole(v.x)), float(roundWhole(v.y))}, color, {v.u, v.v}});
  }
  SDL_RenderGeometry(renderer_, t, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

TextStyle Painter::styleOf(const DrawCommand& c, const TextRun& run) {
  return {int(roundWhole(run.fontSize)), run.bold, c.color, run.outline};
}

void Painter::text(const DrawCommand& c, const TextRun& run) {
  TextImage img = texts_.get(run.text, styleOf(c, run));
  if (!img.texture) return;
  if (img.tinted)
    SDL_SetTextureColorMod(img.texture, byte(c.color.r), byte(c.color.g), byte(c.color.b));
  else
    SDL_SetTextureColorMod(img.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(img.texture, byte(img.tinted ? c.color.a : std::max(c.color.a, run.outline.a)));
  SDL_Rect box = toInt(c.dest);
  int w = img.width, h = img.height;
  int x = box.x - w / 2;  // no box: centred on dest.x
  if (box.w > 0) {
    switch (run.align) {
      case TextAlign::Left: x = box.x - img.outline; break;
      case TextAlign::Right: x = box.x + box.w - w + img.outline; break;
      case TextAlign::Center: x = box.x + (box.w - w) / 2; break;
    }
  }
  SDL_Rect dst{x, box.y + (box.h - h) / 2, w, h};
  double angle = snappedAngle(c.rotation);
  if (angle == 0) {
    Color tint = img.tinted ? c.color : Color{1, 1, 1, std::max(c.color.a, run.outline.a)};
    if (!blendDirect(img.texture, {0, 0, w, h}, dst, tint, true, false))
      SDL_RenderCopy(renderer_, img.texture, nullptr, &dst);
    return;
  }
  // Turned about the centre of its box, like the pictures.
  SDL_Point centre{box.x + box.w / 2 - dst.x, box.y + box.h / 2 - dst.y};
  SDL_RenderCopyEx(renderer_, img.texture, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
}

// Our own loop in place of SDL's where it can: a picture at its own size on the software window.
bool Painter::blendDirect(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, Color color, bool blend,
                          bool flipX) {
  if (!target_ || src.w != dst.w || src.h != dst.h) return false;
  SDL_Surface* onto = target_();
  if (!canBlendOnto(onto) || SDL_MUSTLOCK(onto)) return false;
  TexturePixels picture(t);
  if (!picture.pixels()) return false;
  SDL_RenderFlush(renderer_);  // what SDL still holds lands first
  SDL_Rect clip = clipOn_ ? clip_ : SDL_Rect{0, 0, onto->w, onto->h};
  Tint tint{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  blendPicture(picture.pixels(), picture.pitch(), src, onto, {dst.x, dst.y}, clip, tint, blend, flipX);
  return true;
}

// The part `src` of the picture stretched to w x h, as SDL stretches it; null when it cannot be.
SDL_Surface* Painter::stretchedForThisFrame(SDL_Texture* t, const SDL_Rect& src, int w, int h) {
  for (const Stretched& s : stretched_)
    if (s.texture == t && SDL_RectEquals(&s.source, &src) && s.pixels->w == w && s.pixels->h == h)
      return s.pixels.get();
  int tw = 0, th = 0;
  TexturePixels picture(t);
  if (!picture.pixels() || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return nullptr;
  SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels()), tw, th, 32,
                                                     picture.pitch(), SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!from || !to || SDL_SoftStretchLinear(from.get(), &src, to.get(), nullptr) != 0) return nullptr;
  // A big one (a panel growing) is held alone, so that a frame never holds several.
  if (size_t(w) * size_t(h) * 4 > kStretchedKeptBytes) {
    bigStretched_ = std::move(to);
    return bigStretched_.get();
  }
  if (stretched_.size() >= kStretchedKept) stretched_.erase(stretched_.begin());
  stretched_.push_back({t, src, std::move(to)});
  return stretched_.back().pixels.get();
}

// A size not kept as a copy (a picture growing or shrinking) is stretched for this frame alone, as SDL
// would stretch it, then blended by our loop.
bool Painter::blendStretched(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, Color color, bool blend) {
  if (!target_ || dst.w <= 0 || dst.h <= 0) return false;
  SDL_Surface* onto = target_();
  if (!canBlendOnto(onto) || SDL_MUSTLOCK(onto)) return false;
  SDL_Surface* stretched = stretchedForThisFrame(t, src, dst.w, dst.h);
  if (!stretched) return false;
  SDL_RenderFlush(renderer_);
  SDL_Rect clip = clipOn_ ? clip_ : SDL_Rect{0, 0, onto->w, onto->h};
  Tint tint{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  blendPicture(static_cast<const uint32_t*>(stretched->pixels), stretched->pitch, {0, 0, dst.w, dst.h}, onto,
               {dst.x, dst.y}, clip, tint, blend, false);
  return true;
}

bool Painter::saveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SdlImageApi* images = sdlImage();
  if (!images) {
    Log::error(eng::format("Screenshot '{}' not saved: the picture library is unavailable", path));
    return false;
  }
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
      images->savePng(shot.get(), path.c_str()) != 0) {
    Log::error(eng::format("Screenshot '{}' not saved: {}", path, SDL_GetError()));
    return false;
  }
  Log::info(eng::format("Screenshot saved to {}", path));
  return true;
}

}  // namespace eng::sdl
