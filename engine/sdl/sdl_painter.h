#pragma once
// Replays a draw list on an SDL renderer: pictures uploaded from the sprite table when first drawn (and
// again once replaced), plain rectangles from a 1x1 white texture, meshes as triangles, texts from the
// text cache. A picture is held once: a big lazy picture's pixels are let go once uploaded, and a picture
// that no draw list has named for a while (a closed ad, the last scene's) is let go whole, made again if it
// returns.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_scaled_copies.h"
#include "engine/sdl/sdl_text_cache.h"

namespace eng::sdl {

class Painter {
 public:
  // stretchOnce: keep pictures stretched to their drawn size (the software renderer; see ScaledCopies).
  Painter(SDL_Renderer* renderer, TextCache& texts, bool stretchOnce = false);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  // The whole list; or, with `areas`, only what falls in those parts of the window (the renderer must still
  // hold the last picture, as the software renderer's window surface does).
  void draw(const DrawList& list, const std::vector<PixelRect>* areas = nullptr);
  // Lets go of the textures the lists have not named for kIdleMs; cheap, call every frame.
  void releaseIdle();
  // When (ms, on the painter's clock) releaseIdle next has something to let go; UINT64_MAX: never, while
  // nothing new is drawn. A still window sleeps until then.
  uint64_t nextReleaseMs() const;
  // The surface the renderer draws into (the software window's): pictures drawn at their own size are then
  // blended by the painter's own loop (sdl_blend.h), much faster there than SDL's when faded or tinted.
  void blendOnto(std::function<SDL_Surface*()> target) { target_ = std::move(target); }
  // Milliseconds, for the idle time; SDL's clock unless a test sets its own.
  void setClock(std::function<uint64_t()> clock) { clock_ = std::move(clock); }
  static constexpr uint64_t kIdleMs = 3000;
  static constexpr uint64_t kSweepMs = 250;  // how often releaseIdle looks
  // The drawn frame (before it is presented) as a PNG; false with one logged line on failure.
  bool saveScreenshot(const std::string& path);
  size_t textureCount() const { return textures_.size(); }

 private:
  struct Uploaded {
    TexturePtr texture;  // made when first needed
    bool known = false;  // the flags below describe `version`
    bool failed = false;
    uint32_t version = 0;
    bool opaque = false;  // every pixel fully covered: drawn without blending when not faded
    bool uniform = false;  // every pixel the same: drawn as a filled rectangle of that colour
    Color color;
    bool stretched = false;  // drawn at another size than its own: stretched copies need its pixels
    uint64_t listedIn = 0;  // the last draw whose list named it, and when that was
    uint64_t listedAtMs = 0;
  };
  void markListed(const DrawList& list);  // from first_ on
  bool hidesAllBelow(const DrawList& list, const DrawCommand& c);
  size_t firstShown(const DrawList& list);
  void releaseUnlisted(uint64_t before);
  void forget(uint32_t id);  // the texture and the stretched copies of one picture
  void fill(const PixelRect& dest, Color color);
  bool fillDirect(const SDL_Rect& rect, Color color);
  Uploaded* picture(uint32_t id, uint32_t version);  // null: no such picture
  SDL_Texture* texture(Uploaded& picture, uint32_t id);
  void setClip(const PixelRect* rect);  // null: none
  void drawArea(const DrawList& list, const PixelRect& area);
  void drawCommand(const DrawList& list, const DrawCommand& c, const PixelRect* clip);
  void image(const DrawCommand& c);
  void mesh(const DrawList& list, const DrawCommand& c);
  void text(const DrawCommand& c, const TextRun& run);
  bool blendDirect(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, Color color, bool blend, bool flipX);
  bool blendStretched(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, Color color, bool blend);
  static TextStyle styleOf(const DrawCommand& c, const TextRun& run);

  static constexpr size_t kScaledCopyBytes = 4u << 20;
  // A lazy picture only ever drawn at its own size gives its pixels up once uploaded from this size on.
  static constexpr size_t kUnstretchedReleasableBytes = 16 * 1024;

  SDL_Renderer* renderer_;
  TextCache& texts_;
  std::optional<ScaledCopies> scaled_;
  Uploaded white_;
  std::unordered_map<uint32_t, Uploaded> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::function<uint64_t()> clock_ = [] { return uint64_t(SDL_GetTicks64()); };
  std::function<SDL_Surface*()> target_;
  // Pictures stretched for this frame alone (jewels shrinking together share one), small ones only.
  struct Stretched {
    SDL_Texture* texture;
    SDL_Rect source;
    SurfacePtr pixels;
  };
  SDL_Surface* stretchedForThisFrame(SDL_Texture* t, const SDL_Rect& src, int w, int h);
  std::vector<Stretched> stretched_;
  SurfacePtr bigStretched_;
  static constexpr size_t kStretchedKept = 8, kStretchedKeptBytes = 64 * 1024;
  uint64_t draws_ = 0;
  uint64_t scene_ = 0;
  size_t first_ = 0;  // the first command of the list being drawn that can be seen
  uint64_t nowMs_ = 0;
  uint64_t lastSweepMs_ = 0;
  bool clipOn_ = false;
  SDL_Rect clip_{};
};

}  // namespace eng::sdl
