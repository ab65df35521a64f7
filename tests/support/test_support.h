#pragma once
// What the headless play-scene fixtures of several test programs share.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace testsupport {

// Nine lines of seven codes, top row first, from rows of digits ("1101111"); a row holding commas is taken
// as it stands ("1,14,1,25,1,1,1").
inline std::string levelText(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    if (row.find(',') != std::string::npos) {
      text += row;
    } else {
      for (size_t i = 0; i < row.size(); ++i) {
        if (i) text += ',';
        text += row[i];
      }
    }
    text += '\n';
  }
  return text;
}

// The services find their clips by name: short silent stand-ins spare every test the synthesis of the real
// ones.
inline void registerSilentClips() {
  for (const char* name : {"Click", "JewelCrash", "LockCrash", "IceCrash", "Win", "Lose", "StarIn", "Fire", "Gun",
                           "Boom", "MenuMusic"})
    if (!eng::Audio::find(name)) eng::Audio::addClip(eng::Pcm{std::vector<int16_t>(64, 0)}, name);
}

}  // namespace testsupport
