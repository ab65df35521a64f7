#pragma once
// Pictures stretched once to the size they are drawn at, for the software renderer: there a stretched
// draw is slow, and a clipped one lands a little differently from an unclipped one (which would show
// seams when only the changed part of the window is drawn). A copy at the drawn size is a plain, exact
// copy under any clip. A size is kept only once it is drawn in two frames running: a picture growing or
// shrinking in an animation is new every frame (and, changing, lies wholly inside the changed area).
// Least recently used copies go first past the byte bound.
#include <cstdint>
#include <functional>
#include <list>
#include <tuple>
#include <unordered_map>

#include "engine/image.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

class ScaledCopies {
 public:
  ScaledCopies(SDL_Renderer* renderer, size_t maxBytes) : renderer_(renderer), maxBytes_(maxBytes) {}

  void nextFrame(uint64_t nowMs = 0);
  // The part `source` of the picture at w x h pixels; null when not (yet) kept: draw it stretched.
  // `pixels` is asked only when a copy is made (it may have to make the picture again).
  SDL_Texture* get(uint32_t id, uint32_t version, const std::function<const Image*()>& pixels, SDL_Rect source,
                   int w, int h);
  void forget(uint32_t id);  // every copy of the picture
  // The list still names this picture at this size (it need not be drawn again to stay shown).
  void touch(uint32_t id, uint32_t version, SDL_Rect source, int w, int h);
  // Drops the copies neither drawn nor touched since `ms` (an animation's passing sizes).
  void dropUnusedSince(uint64_t ms);
  uint64_t oldestUseMs() const;  // UINT64_MAX when empty
  size_t bytes() const { return bytes_; }
  size_t size() const { return copies_.size(); }

 private:
  using Key = std::tuple<uint32_t, uint32_t, int, int, int, int, int, int>;
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Copy {
    Key key;
    TexturePtr texture;
    size_t bytes;
    uint64_t usedAtMs;
  };
  void drop(std::list<Copy>::iterator it);
  TexturePtr stretch(const Image& image, SDL_Rect source, int w, int h) const;

  SDL_Renderer* renderer_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::list<Copy> copies_;  // most recently used first
  // Asked twice for each picture drawn stretched, every frame: hashed, not searched.
  std::unordered_map<Key, std::list<Copy>::iterator, KeyHash> byKey_;
  std::unordered_map<Key, uint64_t, KeyHash> seen_;  // sizes asked for but not kept yet, and the frame they were last asked in
  uint64_t frame_ = 0;
  uint64_t nowMs_ = 0;
};

}  // namespace eng::sdl
