/*
 * Stretches pictures on the CPU to their drawn size and keeps the results as textures, in a list
 * ordered by use with a hash index into it. A request finds a kept copy, or notes the size in
 * seen_ and returns null, or makes the copy when the size was noted in the frame before. The
 * caller has to run nextFrame() once per frame: its count decides whether a size is repeated, and
 * its time stamps the uses.
 */
#include "engine/sdl/sdl_scaled_copies.h"

#include "engine/sdl/sdl_pictures.h"

#include <algorithm>
#include <iterator>

namespace eng::sdl {

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
  const auto [id, version, x, y, w, h, toW, toH] = k;
  uint64_t v = uint64_t(id) << 32 | version;
  for (int part : {x, y, w, h, toW, toH}) v = (v ^ uint32_t(part)) * 0x100000001B3ull;
  return size_t(v ^ v >> 29);
}

TexturePtr ScaledCopies::stretch(const Image& image, SDL_Rect source, int w, int h) const {
  SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                                     image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!from || !to || SDL_SoftStretchLinear(from.get(), &source, to.get(), nullptr) != 0) return nullptr;
  return makePictureTexture(renderer_, to->pixels, w, h, to->pitch);
}

void ScaledCopies::nextFrame(uint64_t nowMs) {
  ++frame_;
  nowMs_ = nowMs;
  // Keeps only sizes from the previous frame: once frame_ is 7, one last asked for in 6 stays and
  // one from 5 goes.
  std::erase_if(seen_, [&](const auto& entry) { return entry.second + 1 < frame_; });
}

SDL_Texture* ScaledCopies::get(uint32_t id, uint32_t version, const std::function<const Image*()>& pixels,
                               SDL_Rect source, int w, int h) {
  size_t bytes = size_t(w) * size_t(h) * 4;
  // One copy may take at most half the bound, so eviction below always stops before the new copy
  // at the front.
  if (w <= 0 || h <= 0 || bytes > maxBytes_ / 2) return nullptr;
  Key key{id, version, source.x, source.y, source.w, source.h, w, h};
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    copies_.splice(copies_.begin(), copies_, it->second);
    it->second->usedAtMs = nowMs_;
    return it->second->texture.get();
  }
  auto seen = seen_.find(key);
  if (seen == seen_.end() || seen->second == frame_) {  // first sight (or again within this frame)
    seen_[key] = frame_;
    return nullptr;
  }
  // Removed before the copy is made, so a failure makes this size start over as unseen.
  seen_.erase(seen);
  const Image* image = pixels();
  TexturePtr texture = image ? stretch(*image, source, w, h) : nullptr;
  if (!texture) return nullptr;
  copies_.push_front({key, std::move(texture), bytes, nowMs_});
  byKey_[key] = copies_.begin();
  bytes_ += bytes;
  while (bytes_ > maxBytes_ && copies_.size() > 1) drop(std::prev(copies_.end()));
  return copies_.front().texture.get();
}

void ScaledCopies::drop(std::list<Copy>::iterator it) {
  bytes_ -= it->bytes;
  byKey_.erase(it->key);
  copies_.erase(it);
}

void ScaledCopies::forget(uint32_t id) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    auto next = std::next(it);
    // The next iterator is taken first because drop() invalidates this one.
    if (std::get<0>(it->key) == id) drop(it);
    it = next;
  }
}

void ScaledCopies::touch(uint32_t id, uint32_t version, SDL_Rect source, int w, int h) {
  auto it = byKey_.find(Key{id, version, source.x, source.y, source.w, source.h, w, h});
  // Only the time changes, not the place in the list, so the list is not sorted by usedAtMs and
  // the functions below must scan all of it.
  if (it != byKey_.end()) it->second->usedAtMs = nowMs_;
}

void ScaledCopies::dropUnusedSince(uint64_t ms) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    auto next = std::next(it);
    if (it->usedAtMs < ms) drop(it);
    it = next;
  }
}

uint64_t ScaledCopies::oldestUseMs() const {
  uint64_t oldest = UINT64_MAX;
  for (const auto& e : copies_) oldest = std::min(oldest, e.usedAtMs);
  return oldest;
}

}  // namespace eng::sdl
