/*
 * Maps a jewel kind to its four fixed shades through a plain switch, with no state.
 */
#include "content/palette.h"

namespace content {

GemColors gemColors(int kind) {
  using eng::Color;
  switch (kind) {
    // Arguments follow the field order of GemColors: light, base, dark, deep. They share one type,
    // so a swapped pair still compiles.
    case 0: return {Color::rgb8(255, 128, 146), Color::rgb8(226, 28, 62), Color::rgb8(132, 4, 30), Color::rgb8(72, 0, 16)};
    case 1: return {Color::rgb8(255, 204, 112), Color::rgb8(252, 122, 14), Color::rgb8(172, 56, 0), Color::rgb8(98, 28, 0)};
    case 2: return {Color::rgb8(255, 252, 178), Color::rgb8(255, 214, 26), Color::rgb8(196, 134, 0), Color::rgb8(112, 72, 0)};
    case 3: return {Color::rgb8(160, 255, 170), Color::rgb8(36, 200, 84), Color::rgb8(0, 112, 44), Color::rgb8(0, 58, 22)};
    case 4: return {Color::rgb8(150, 206, 255), Color::rgb8(38, 118, 242), Color::rgb8(12, 50, 156), Color::rgb8(6, 24, 92)};
    case 5: return {Color::rgb8(230, 166, 255), Color::rgb8(168, 58, 232), Color::rgb8(90, 18, 142), Color::rgb8(48, 8, 82)};
    case 6: return {Color::rgb8(255, 255, 255), Color::rgb8(190, 238, 255), Color::rgb8(70, 146, 204), Color::rgb8(28, 76, 128)};
    // Catches negative kinds as well as 7 and up; a kind added to kJewelKinds stays grey until it
    // has its own case.
    default: return {Color::rgb8(230, 230, 230), Color::rgb8(150, 150, 150), Color::rgb8(80, 80, 80), Color::rgb8(40, 40, 40)};
  }
}

}  // namespace content
