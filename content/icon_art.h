#pragma once
// Round icon buttons with a white glyph, each icon on its own button colour.
#include "engine/image.h"

namespace content {

enum class Icon {
  Pause, Play, Restart, Home, Next, MusicOn, MusicOff, SoundOn, SoundOff, Hint, Close,
  Info, Star, Mail, Back, Prev, Forward, Trophy, Podium, Settings, Games, Exit, Restore, Heart,
  FlashesOn, FlashesOff, ClockOn, ClockOff,
};
inline constexpr int kIconCount = 28;

// Square, px across; the button is round with a transparent surround.
eng::Image drawIconButton(Icon icon, int px);

}  // namespace content
