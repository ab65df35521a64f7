#pragma once
// Replays a draw list on an SDL renderer: pictures uploaded from the sprite table when first drawn (and
// again once replaced), plain rectangles from a 1x1 white texture, meshes as triangles, texts from the
// text cache.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_text_cache.h"

namespace eng::sdl {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, TextCache& texts);
  void draw(const DrawList& list);
  // The drawn frame (before it is presented) as a PNG; false with one logged line on failure.
  bool saveScreenshot(const std::string& path);
  size_t textureCount() const { return textures_.size(); }

 private:
  struct Uploaded {
    TexturePtr texture;
    uint32_t version = 0;
  };
  SDL_Texture* texture(uint32_t id, uint32_t version);
  void setClip(const DrawCommand& c);
  void image(const DrawCommand& c);
  void mesh(const DrawList& list, const DrawCommand& c);
  void text(const DrawCommand& c, const TextRun& run);

  SDL_Renderer* renderer_;
  TextCache& texts_;
  TexturePtr white_;
  std::unordered_map<uint32_t, Uploaded> textures_;
  std::vector<SDL_Vertex> vertices_;
  bool clipOn_ = false;
  SDL_Rect clip_{};
};

}  // namespace eng::sdl
