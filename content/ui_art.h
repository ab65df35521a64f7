#pragma once
// Menu and HUD pictures: panels, buttons, result stars, bars and banners. Sizes are in pixels;
// a size of 0 or less gives an empty image.
#include "content/backdrop_art.h"  // board background and splash
#include "content/icon_art.h"      // round icon buttons
#include "engine/image.h"

namespace content {

enum class ButtonColor { Green, Blue, Orange, Red, Purple, Gray };

// Rounded panel: deep violet gradient inside a gold border, with a soft shadow in its margin.
// panelFrameWidth: from the picture's edge to the inside of the gold border, in the picture's own units.
eng::Image drawPanel(int w, int h);
float panelFrameWidth(float w, float h);

// Glossy pill button with a darker lip below, for a text label on top.
eng::Image drawButton(int w, int h, ButtonColor color);

// Result stars: earned (gold) and not earned (an empty socket).
eng::Image drawGoldStar(int px);
eng::Image drawEmptyStar(int px);

// Bars: the frame is the trough; the fill has the frame's size and sits inside its border, so it
// is drawn over the frame at the same place and cut from the right by the fill amount.
eng::Image drawTimeBarFrame(int w, int h);
eng::Image drawTimeBarFill(int w, int h);
eng::Image drawEnergyBarFrame(int w, int h);
eng::Image drawEnergyBarFill(int w, int h);
eng::Image drawLoadingBarFrame(int w, int h);
eng::Image drawLoadingBarFill(int w, int h);

// A ribbon with folded, notched ends, for titles. Its plaque spans the middle: a title drawn over it stays
// within bannerInnerWidth (the room inside the plaque's gold ring, in the picture's own units).
eng::Image drawBanner(int w, int h);
float bannerInnerWidth(float w, float h);

// The keyboard and gamepad focus ring: a glowing gold outline hugging a button (round for a square one, a pill
// for a wide one) with `margin` units of room inside; `unit` is pixels per canvas design unit.
eng::Image drawFocusRing(int w, int h, float unit, float margin);

}  // namespace content
