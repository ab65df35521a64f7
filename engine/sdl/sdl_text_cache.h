#pragma once
// Rendered strings as textures, keyed by (text, pixel size, bold, colours), least recently used dropped
// past a bound. Plain text is rendered white and tinted when drawn, so a colour change costs nothing;
// outlined text bakes both colours in.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/math.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

struct TextStyle {
  int pixels = 0;
  bool bold = false;
  Color color = Color::white();
  Color outline = Color::clear();  // none when its alpha is 0
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next get()
  int width = 0, height = 0;
  bool tinted = false;  // white glyphs: tint with the text's colour when drawing
  int outline = 0;      // pixels of outline around the glyphs
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string regularPath, std::string boldPath, size_t maxEntries);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Nothing (texture null) for an empty string or when the font is missing.
  TextImage get(const std::string& text, const TextStyle& style);
  // The clock for the two below (ms), set once per drawn frame.
  void nextFrame(uint64_t nowMs) { nowMs_ = nowMs; }
  // The draw list still shows this string (it need not be drawn again to stay shown).
  void touch(const std::string& text, const TextStyle& style);
  // Drops the strings neither drawn nor touched since `ms`: a closed panel's, the last scene's.
  void dropUnusedSince(uint64_t ms);
  uint64_t oldestUseMs() const;  // of the strings kept; UINT64_MAX when none
  size_t size() const { return entries_.size(); }
  size_t renderCount() const { return renders_; }  // strings rendered so far (cache misses)
  bool fontsMissing() const;

 private:
  struct Entry {
    std::string key;
    TexturePtr texture;
    TextImage image;
    uint64_t usedAtMs = 0;
  };
  // The font at this size and outline, opened once: changing a font's size or outline throws away the
  // glyphs it has rendered, so a score counting up would render every glyph of every number again.
  TTF_Font* face(bool bold, int pixels, int outline);
  TextImage render(const std::string& text, const TextStyle& style, TexturePtr& owner);
  static std::string keyOf(const std::string& text, const TextStyle& style);

  SDL_Renderer* renderer_;
  std::string paths_[2];
  bool missing_[2] = {false, false};  // the regular and the bold font's file could not be opened
  struct Face {
    bool bold;
    int pixels, outline;
    FontPtr font;
  };
  // Each face holds its own copy of the font's tables (about half a megabyte here): two keep a score and its
  // outline counting up without holding more than one font per weight did.
  static constexpr size_t kMaxFaces = 2;
  std::list<Face> faces_;  // most recently used first
  size_t maxEntries_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  bool ttfReady_ = false;
  size_t renders_ = 0;
  uint64_t nowMs_ = 0;
};

}  // namespace eng::sdl
