#pragma once
// Sprites: pictures registered once (made by content code) and drawn by renderers and UI images.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/image.h"
#include "engine/math.h"

namespace eng {

struct Sprite {
  uint32_t texture = 0;  // 0: no picture
  int width = 0, height = 0;  // pixels
  explicit operator bool() const { return texture != 0; }
  bool operator==(const Sprite&) const = default;
};

// The process-wide picture table (ids from 1). The SDL backend uploads each picture once, when first drawn,
// and again after replace().
class SpriteRegistry {
 public:
  static Sprite add(Image image, std::string name = {});
  // A picture of a known size made when first needed (first drawn, or by prepareNext): start-up and
  // scene builds stay quick. `make` may be called again after releasePixels: it must draw the same picture.
  static Sprite addLazy(int width, int height, std::function<Image()> make, std::string name = {});
  // Makes the next lazy picture not yet made, ahead of its first showing; false when none is left. It is
  // kept packed (packed_image.h) until first asked for. Pictures made ahead and not shown yet come to at most
  // kAheadBytes of pixels: the rest are made when first drawn.
  static bool prepareNext();
  static bool anyToPrepare();  // prepareNext has a picture to make
  static constexpr size_t kAheadBytes = 3u << 20;
  // A lazy picture that is not to be shown for now (one of several a scene could have picked): it is not made
  // ahead by prepareNext, only when it is drawn after all.
  static void notAhead(Sprite sprite);
  // For making a lazy picture off the frame (on a worker thread): its maker when it holds no pixels now,
  // else empty. The maker must draw from its own captures only. Its result goes back through provide().
  static std::function<Image()> pendingMaker(uint32_t texture);
  // Pixels made elsewhere for a lazy picture, taken as if it had made them now: only while it holds none and
  // when they have its size. False when they are not taken.
  static bool provide(Sprite sprite, Image image);
  static const Image* image(uint32_t texture);  // makes a lazy picture's pixels (again) when they are not held
  // Pictures at least this big give their pixels up once the renderer holds them: remaking a small one
  // that is shown again would cost more time than keeping it costs memory.
  static constexpr size_t kReleasableBytes = 256 * 1024;
  // Lets a lazy picture's pixels go (when at least minBytes); image() makes them again when asked. False,
  // and nothing freed, for a smaller picture or one given as pixels (those cannot be remade).
  static bool releasePixels(uint32_t texture, size_t minBytes = kReleasableBytes);
  static bool holdsPixels(uint32_t texture);
  // A picture that will not be shown for a long while (a splash): the renderers drop their copies now and a
  // lazy picture its pixels. Drawn again, it is made and uploaded again.
  static void release(Sprite sprite);
  // Renderers hear of release() here; `owner` removes its listener before it goes.
  static void addReleaseListener(const void* owner, std::function<void(uint32_t texture)> listener);
  static void removeReleaseListener(const void* owner);
  static Sprite find(const std::string& name);  // by the name given to add(); empty if none
  static uint32_t version(uint32_t texture);    // changes when a picture is replaced; 0 for no picture
  struct Info {
    int width = 0, height = 0;
    uint32_t version = 0;
  };
  static bool describe(uint32_t texture, Info& out);  // false for no picture
  static void replace(Sprite sprite, Image image);
  static void clear();
  static size_t count();
};

}  // namespace eng
