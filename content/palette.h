#pragma once
// The game's colours in one place, so jewels, their bursts and the UI stay one family.
#include "engine/math.h"

namespace content {

// Shades of one jewel colour, from the brightest glint to the rim.
struct GemColors {
  eng::Color light, base, dark, deep;
};

inline constexpr int kJewelKinds = 7;

// Kinds 0..6: red, orange, yellow, green, blue, purple, white-cyan. Out of range gives a neutral grey.
GemColors gemColors(int kind);

namespace palette {
inline constexpr eng::Color gold = eng::Color::rgb8(255, 200, 60);
inline constexpr eng::Color goldLight = eng::Color::rgb8(255, 243, 170);
inline constexpr eng::Color goldDark = eng::Color::rgb8(176, 104, 16);
inline constexpr eng::Color goldDeep = eng::Color::rgb8(96, 52, 8);
inline constexpr eng::Color night = eng::Color::rgb8(14, 16, 48);
inline constexpr eng::Color nightLight = eng::Color::rgb8(52, 44, 120);
inline constexpr eng::Color panel = eng::Color::rgb8(46, 34, 104);
inline constexpr eng::Color panelLight = eng::Color::rgb8(92, 70, 170);
inline constexpr eng::Color panelDeep = eng::Color::rgb8(22, 14, 58);
inline constexpr eng::Color ice = eng::Color::rgb8(170, 230, 255);
inline constexpr eng::Color steel = eng::Color::rgb8(178, 188, 204);
inline constexpr eng::Color steelDark = eng::Color::rgb8(70, 78, 96);
}  // namespace palette

}  // namespace content
