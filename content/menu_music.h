#pragma once
// The menu music: a gentle tune (bell melody, soft pad chords, round bass, a music-box arpeggio)
// written to loop without a seam.
#include "engine/image.h"

namespace content {

// 8 bars of 4/4 at 100 beats a minute: exactly 19.2 s. Notes that ring past the end are folded
// back onto the start, so playing it on repeat joins without a gap or a click.
inline constexpr float kMenuMusicSeconds = 19.2f;
eng::Pcm synthMenuMusic();

}  // namespace content
