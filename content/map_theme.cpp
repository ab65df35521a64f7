/*
 * Holds the name and colours of each world in one fixed table and hands out a row by world number.
 * The picture code looks its colours up here on each call, so changing a row recolours that
 * world's buttons, stones, trails and gates together.
 */
#include <array>

#include "content/map_art.h"

namespace content {

// Worlds count from 1. The reference points into a static table built on the first call, so
// callers can keep it without copying.
const MapTheme& mapTheme(int world) {
  using eng::Color;
  // Values are matched to MapTheme's members by position. Reordering the colours there would still
  // compile and silently swap them here.
  static const std::array<MapTheme, kMapWorldCount> themes{{
      {"Meadow Hills", Color::rgb8(132, 206, 96), Color::rgb8(86, 170, 70), Color::rgb8(46, 118, 58),
       Color::rgb8(190, 236, 130), Color::rgb8(48, 128, 60), Color::rgb8(56, 150, 240), Color::rgb8(150, 215, 255),
       Color::rgb8(22, 82, 180), Color::rgb8(226, 206, 160), Color::rgb8(150, 126, 90), Color::rgb8(255, 250, 220)},
      {"Sunset Dunes", Color::rgb8(248, 204, 128), Color::rgb8(226, 160, 86), Color::rgb8(178, 104, 60),
       Color::rgb8(255, 228, 170), Color::rgb8(196, 118, 62), Color::rgb8(20, 178, 170), Color::rgb8(130, 240, 220),
       Color::rgb8(8, 108, 118), Color::rgb8(186, 110, 70), Color::rgb8(120, 64, 40), Color::rgb8(255, 240, 200)},
      {"Frost Peaks", Color::rgb8(236, 246, 255), Color::rgb8(190, 218, 242), Color::rgb8(120, 160, 210),
       Color::rgb8(255, 255, 255), Color::rgb8(150, 186, 226), Color::rgb8(226, 70, 150), Color::rgb8(255, 160, 210),
       Color::rgb8(140, 24, 96), Color::rgb8(150, 172, 200), Color::rgb8(84, 104, 140), Color::rgb8(232, 246, 255)},
      {"Ember Isles", Color::rgb8(92, 54, 62), Color::rgb8(58, 32, 44), Color::rgb8(30, 16, 26),
       Color::rgb8(255, 120, 40), Color::rgb8(36, 18, 28), Color::rgb8(255, 150, 30), Color::rgb8(255, 226, 120),
       Color::rgb8(190, 60, 10), Color::rgb8(110, 84, 90), Color::rgb8(52, 36, 44), Color::rgb8(255, 214, 160)},
      {"Starlit Skies", Color::rgb8(70, 56, 150), Color::rgb8(36, 28, 96), Color::rgb8(14, 10, 48),
       Color::rgb8(170, 150, 255), Color::rgb8(30, 22, 80), Color::rgb8(200, 90, 255), Color::rgb8(240, 190, 255),
       Color::rgb8(110, 30, 180), Color::rgb8(180, 190, 240), Color::rgb8(90, 90, 160), Color::rgb8(240, 226, 255)},
  }};
  // The range is checked before subtracting, so zero, negative or too large numbers give the first
  // world instead of reading outside the table.
  return themes[size_t(world >= 1 && world <= kMapWorldCount ? world - 1 : 0)];
}

}  // namespace content
