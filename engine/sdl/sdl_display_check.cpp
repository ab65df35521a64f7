/*
 * Tells a video driver that shows nothing and was SDL's own choice from one that SDL_VIDEODRIVER
 * names, comparing names without regard to case.
 */
#include "engine/sdl/sdl_display_check.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace eng::sdl {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  // Both ends are given, so names of different lengths never match; the casts keep negative values
  // away from tolower.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool asked(std::string_view chosen, std::string_view requested) {
  while (!requested.empty()) {
    // Without a comma, the rest is the last name. "x11, dummy" is cut at 3, leaving " dummy",
    // whose space is trimmed before comparing.
    size_t comma = std::min(requested.find(','), requested.size());
    if (sameName(trimmed(requested.substr(0, comma)), chosen)) return true;
    requested.remove_prefix(std::min(comma + 1, requested.size()));
  }
  return false;
}

}  // namespace

bool fellBackToNoDisplay(std::string_view chosen, const char* requested) {
  bool showsNothing = sameName(chosen, "offscreen") || sameName(chosen, "dummy");
  return showsNothing && !(requested && asked(chosen, requested));
}

bool startedWithoutDisplay() {
  // Null while no SDL video is running, which counts as no fallback.
  const char* chosen = SDL_GetCurrentVideoDriver();
  return chosen && fellBackToNoDisplay(chosen, std::getenv("SDL_VIDEODRIVER"));
}

}  // namespace eng::sdl
