/*
 * Renders strings through SDL_ttf into textures and keeps them in a list ordered by use, with a
 * map from a text key to the list entry. get() answers from the map or runs render(), which
 * borrows an open font from face(), draws the glyphs, lays them over an outline if one is wanted,
 * and uploads the result. Fonts and entries are both dropped from the back past their bounds. The
 * time given to nextFrame() stamps what get() and touch() use, and dropUnusedSince() removes by
 * that stamp.
 */
#include "engine/sdl/sdl_text_cache.h"

#include <iterator>

#include <algorithm>
#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/sdl/sdl_pictures.h"

namespace eng::sdl {
namespace {

// The colour's own alpha is dropped and the result is opaque. Channels are clamped before
// rounding, so 0.5 gives 128 and 1.2 gives 255.
SDL_Color toSdl(Color c) {
  auto b = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// About a fourteenth of the text size, but at least one pixel: size 28 gives 2, and size 4 rounds
// to 0 and is raised to 1.
int outlineWidth(int pixels) { return std::max(1, int(std::lround(pixels / 14.f))); }

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularPath, std::string boldPath, size_t maxEntries)
    : renderer_(renderer), paths_{std::move(regularPath), std::move(boldPath)}, maxEntries_(std::max<size_t>(1, maxEntries)) {
  ttfReady_ = TTF_Init() == 0;  // counted: each successful init is matched by one TTF_Quit
  if (!ttfReady_) Log::error(eng::format("Text is not drawn: SDL_ttf did not start ({})", TTF_GetError()));
}

TextCache::~TextCache() {
  // Fonts must be closed before TTF_Quit, so the lists are emptied here instead of being left to
  // the member destructors, which run after this body.
  byKey_.clear();
  entries_.clear();
  faces_.clear();
  if (ttfReady_) TTF_Quit();
}

bool TextCache::fontsMissing() const { return missing_[0] || missing_[1]; }

TTF_Font* TextCache::face(bool bold, int pixels, int outline) {
  for (auto it = faces_.begin(); it != faces_.end(); ++it)
    if (it->bold == bold && it->pixels == pixels && it->outline == outline) {
      faces_.splice(faces_.begin(), faces_, it);
      return it->font.get();
    }
  const int weight = bold ? 1 : 0;
  // After one failed opening, that weight stays off for the life of the cache, at every size.
  if (!ttfReady_ || missing_[weight]) return nullptr;
  FontPtr opened(TTF_OpenFont(paths_[weight].c_str(), pixels));
  if (!opened) {
    missing_[weight] = true;  // said once
    Log::error(eng::format("Font file '{}' could not be opened ({}): texts are not drawn. Install the "
                           "fonts-dejavu-core package, or set the font path.",
                           paths_[weight], TTF_GetError()));
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(opened.get(), outline);
  faces_.push_front({bold, pixels, outline, std::move(opened)});
  // Closes the font used longest ago. With two kept, the fill font that render() has just used
  // survives the opening of its outline font.
  if (faces_.size() > kMaxFaces) faces_.pop_back();
  return faces_.front().font.get();
}

// Built for every text of every drawn frame (to find it, and to mark it shown): plain appends, no formatting.
std::string TextCache::keyOf(const std::string& text, const TextStyle& s) {
  std::string key;
  key.reserve(text.size() + 40);
  auto number = [&key](int v, char then) {
    key += std::to_string(v);
    key += then;
  };
  number(s.pixels, '|');
  number(s.bold ? 1 : 0, '|');
  // Plain text leaves the colours out, so all its colours share one white texture: bold "Hi" at
  // size 12 becomes "12|1|Hi". Outlined text has its colours baked in and needs them in the key,
  // as in "12|1|255,255,255|0,0,0|Hi".
  if (s.outline.a > 0) {
    SDL_Color c = toSdl(s.color), o = toSdl(s.outline);
    number(c.r, ',');
    number(c.g, ',');
    number(c.b, '|');
    number(o.r, ',');
    number(o.g, ',');
    number(o.b, '|');
  }
  key += text;
  return key;
}

TextImage TextCache::render(const std::string& text, const TextStyle& s, TexturePtr& owner) {
  TTF_Font* f = s.pixels < 1 ? nullptr : face(s.bold, s.pixels, 0);
  if (!f) return {};
  bool outlined = s.outline.a > 0;
  TextImage image;
  image.tinted = !outlined;
  SurfacePtr fill(TTF_RenderUTF8_Blended(f, text.c_str(), outlined ? toSdl(s.color) : SDL_Color{255, 255, 255, 255}));
  if (!fill) return {};
  SurfacePtr shown = std::move(fill);
  if (outlined) {
    image.outline = outlineWidth(s.pixels);
    TTF_Font* outer = face(s.bold, s.pixels, image.outline);
    SurfacePtr ring(outer ? TTF_RenderUTF8_Blended(outer, text.c_str(), toSdl(s.outline)) : nullptr);
    if (ring) {
      // The outlined surface is larger by the outline's width on each side, so the fill is moved
      // in by that much to sit centred on it: by 2 and 2 at size 28.
      SDL_Rect at{image.outline, image.outline, shown->w, shown->h};
      SDL_SetSurfaceBlendMode(shown.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(shown.get(), nullptr, ring.get(), &at);
      shown = std::move(ring);
    } else {
      // Without the ring the fill is still shown alone in its baked colour, and the width goes
      // back to 0 because the texture has no margin.
      image.outline = 0;
    }
  }
  if (shown->format->format != SDL_PIXELFORMAT_ARGB8888) {
    shown.reset(SDL_ConvertSurfaceFormat(shown.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!shown) return {};
  }
  owner = makePictureTexture(renderer_, shown->pixels, shown->w, shown->h, shown->pitch);
  if (!owner) return {};
  image.texture = owner.get();
  image.width = shown->w;
  image.height = shown->h;
  return image;
}

TextImage TextCache::get(const std::string& text, const TextStyle& style) {
  if (text.empty() || style.pixels < 1) return {};
  std::string key = keyOf(text, style);
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->usedAtMs = nowMs_;
    return it->second->image;
  }
  Entry entry{key, nullptr, {}, nowMs_};
  ++renders_;
  entry.image = render(text, style, entry.texture);  // a failed render is kept too: not retried every frame
  entries_.push_front(std::move(entry));
  byKey_[key] = entries_.begin();
  // maxEntries_ is at least 1, so the entry just added at the front is not evicted. The map entry
  // goes first, since its key is read from the list node.
  while (entries_.size() > maxEntries_) {
    byKey_.erase(entries_.back().key);
    entries_.pop_back();
  }
  return entries_.front().image;
}

void TextCache::touch(const std::string& text, const TextStyle& style) {
  if (text.empty() || style.pixels < 1) return;
  if (auto it = byKey_.find(keyOf(text, style)); it != byKey_.end()) it->second->usedAtMs = nowMs_;
}

void TextCache::dropUnusedSince(uint64_t ms) {
  // touch() renews stamps without reordering the list, so old entries can lie anywhere and the
  // scan cannot stop early.
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->usedAtMs < ms) {
      byKey_.erase(it->key);
      entries_.erase(it);
    }
    it = next;
  }
}

uint64_t TextCache::oldestUseMs() const {
  uint64_t oldest = UINT64_MAX;
  for (const auto& e : entries_) oldest = std::min(oldest, e.usedAtMs);
  return oldest;
}

}  // namespace eng::sdl
