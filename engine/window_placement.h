#pragma once
// The window's size and state, as the game remembers them from one run to the next.
namespace eng {

struct WindowPlacement {
  int width = 0, height = 0;  // screen units; the size the window returns to when it leaves full screen
  bool fullscreen = false;
  constexpr bool operator==(const WindowPlacement&) const = default;
};

// A remembered placement made to open sanely on the screen there is now, whose usable area (without panels)
// is given: a size too big for it is scaled down with its shape kept, leaving room for the title bar; one too
// small to play in is raised to the smallest playable size; a size that is not a size gives `fallback`.
WindowPlacement fitToScreen(WindowPlacement saved, WindowPlacement fallback, int usableWidth, int usableHeight);

}  // namespace eng
