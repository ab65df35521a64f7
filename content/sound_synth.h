#pragma once
// The game's sound effects, synthesized: mono 16-bit at 44.1 kHz, peaks below 0.8 of full scale,
// no DC, silent at both ends, the same samples on every call.
#include "content/menu_music.h"  // the looping menu tune
#include "engine/image.h"

namespace content {

eng::Pcm synthClick();       // a soft tick for buttons
eng::Pcm synthJewelCrash();  // glassy chime of matched jewels breaking
eng::Pcm synthLockCrash();   // metal clank and rattle of a lock giving way
eng::Pcm synthIceCrash();    // ice shattering into tinkles
eng::Pcm synthWin();         // rising fanfare and a bright chord
eng::Pcm synthLose();        // a gentle falling phrase
eng::Pcm synthStarIn();      // magical upward shimmer as the star appears
eng::Pcm synthFire();        // flame whoosh of the row and column powers
eng::Pcm synthGun();         // laser zap of the magic beam
eng::Pcm synthBoom();        // deep explosion of the BOOM power

// The clips in the sound controller's order: 0 Click, 1 JewelCrash, 2 LockCrash, 3 IceCrash, 4 Win,
// 5 Lose, 6 StarIn, 7 Fire, 8 Gun, 9 Boom. Another index gives an empty clip, which plays nothing.
inline constexpr int kSoundClipCount = 10;
eng::Pcm synthSoundClip(int index);

}  // namespace content
