#pragma once
// The keyboard and gamepad focus ring in the game's look (a glowing gold outline), for the engine's focus.
#include "engine/focus.h"

namespace scenes {

// One picture per size asked for, drawn at the window's pixel scale when first shown and kept.
eng::FocusSystem::RingArt focusRingArt();

}  // namespace scenes
