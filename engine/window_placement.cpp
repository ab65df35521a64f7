/*
 * Turns a remembered window size into one that fits the present screen, keeping the full screen
 * flag.
 */
#include "engine/window_placement.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr int kTitleBarRoom = 40;  // the usable area counts the window's inside, not its frame
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 16384;

bool isSize(const WindowPlacement& p) {
  return p.width > 0 && p.height > 0 && p.width <= kLargestSide && p.height <= kLargestSide;
}
}  // namespace

WindowPlacement fitToScreen(WindowPlacement saved, WindowPlacement fallback, int usableWidth, int usableHeight) {
  WindowPlacement fitted = isSize(saved) ? saved : fallback;
  fitted.fullscreen = saved.fullscreen;
  if (!isSize(fitted)) return fitted;
  const int roomW = usableWidth, roomH = usableHeight - kTitleBarRoom;
  if (roomW >= kSmallestSide && roomH >= kSmallestSide) {
    // One factor for both sides keeps the shape, and 1.0 prevents enlarging: 2000 x 1000 in a room
    // of 1000 x 1000 gives 0.5, so 1000 x 500.
    const double shrink = std::min({1.0, double(roomW) / fitted.width, double(roomH) / fitted.height});
    fitted.width = int(std::floor(fitted.width * shrink));
    fitted.height = int(std::floor(fitted.height * shrink));
  }
  // Comes after the scaling, so a very long shape may lose its proportions here.
  fitted.width = std::max(fitted.width, kSmallestSide);
  fitted.height = std::max(fitted.height, kSmallestSide);
  return fitted;
}

}  // namespace eng
