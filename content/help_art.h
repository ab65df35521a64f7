#pragma once
// The pictures of the help pages: small boards of cells and jewels with gold arrows that show one rule each.
// The words go beside them as text, so the pictures hold none.
#include "engine/image.h"

namespace content {

enum class HelpPage { Match, Layers, Star, Lock, Ice, Boom, Magic, Lines, Time };
inline constexpr int kHelpPageCount = 9;

// w x h pixels; drawn for a width of about twice the height.
eng::Image drawHelpPage(HelpPage page, int w, int h);

}  // namespace content
